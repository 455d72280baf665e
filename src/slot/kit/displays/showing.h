#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/node.h"

// Switching a game's objects on and off. One that the template leaves out is passed over.
namespace lumora {

void ShowNodes(std::initializer_list<Ref<Node>> nodes, bool shown = true);
void HideNodes(std::initializer_list<Ref<Node>> nodes);
void ShowEither(bool condition, const Ref<Node>& whenTrue, const Ref<Node>& whenFalse);
// An index outside the list hides them all.
void ShowOnly(const std::vector<Ref<Node>>& nodes, int index);

// The node of a component, such as a skeleton, for the switches above; none without it.
template <class C>
Ref<Node> NodeOf(const Ref<C>& component) {
  return component ? Ref<Node>(component->GetNode()) : Ref<Node>();
}

// An object on or off; nothing without it.
inline void ShowOf(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// A component's object on or off; nothing without it.
template <class C>
void ShowOf(const Ref<C>& component, bool shown) {
  if (component) component->GetNode().SetActive(shown);
}

// Whether a component's own object is switched on, whatever its parents are; not without it.
template <class C>
bool IsShown(const Ref<C>& component) {
  return component && component->GetNode().IsActiveSelf();
}

}  // namespace lumora
