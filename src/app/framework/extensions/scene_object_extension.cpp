/*
 * Searches a node tree by name and words presence checks for the log.
 */
#include "app/framework/extensions/scene_object_extension.h"

#include <fmt/format.h>

namespace lumora::SceneObjectExtension {

Ref<Node> Find(const Ref<Node>& node, std::string_view name, bool includeInactive) {
  // A node that is inactive in the scene ends the search of its whole branch, unless inactive
  // nodes are included.
  if (!node || (!includeInactive && !node->IsActiveInScene())) return nullptr;
  if (node->Name() == name) return node;
  for (Node* child : node->Children()) {
    if (Ref<Node> found = Find(child, name, includeInactive)) return found;
  }
  return nullptr;
}

std::string LogNullCheck(bool isPresent, std::string_view prefix) {
  const char* state = isPresent ? "exist" : "null";
  return prefix.empty() ? state : fmt::format("'{}' is {}", prefix, state);
}

}  // namespace lumora::SceneObjectExtension
