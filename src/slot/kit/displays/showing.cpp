/*
 * Switches groups of nodes on and off; the other functions here go through ShowNodes, which skips
 * null references.
 */
#include "slot/kit/displays/showing.h"

namespace lumora {

void ShowNodes(std::initializer_list<Ref<Node>> nodes, bool shown) {
  for (const Ref<Node>& node : nodes) {
    if (node) node->SetActive(shown);
  }
}

void HideNodes(std::initializer_list<Ref<Node>> nodes) { ShowNodes(nodes, false); }

void ShowEither(bool condition, const Ref<Node>& whenTrue, const Ref<Node>& whenFalse) {
  ShowNodes({whenTrue}, condition);
  ShowNodes({whenFalse}, !condition);
}

// Nodes are set in list order, so for a node listed twice the last entry decides.
void ShowOnly(const std::vector<Ref<Node>>& nodes, int index) {
  for (int i = 0; i < std::ssize(nodes); ++i) ShowNodes({nodes[i]}, i == index);
}

}  // namespace lumora
