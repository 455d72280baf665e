#pragma once

#include <string>
#include <string_view>

#include "platform/scene/node.h"
#include "platform/scene/type_name.h"

namespace lumora::SceneObjectExtension {

// The node itself or its first descendant of that name, depth first. Without `includeInactive`
// nothing hidden is searched, the node itself included.
Ref<Node> Find(const Ref<Node>& node, std::string_view name, bool includeInactive = false);

inline Node& CreateEmptyContainer(const Ref<Node>& parent, std::string name) {
  return Node::Create(std::move(name), parent);
}

// A T on a new node that is named after it.
template <class T>
T& Create(const Ref<Node>& parent) {
  return CreateEmptyContainer(parent, TypeName(typeid(T))).template Add<T>();
}

// Says whether something is there, for the log.
std::string LogNullCheck(bool isPresent, std::string_view prefix = {});

}  // namespace lumora::SceneObjectExtension
