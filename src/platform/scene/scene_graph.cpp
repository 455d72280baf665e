/*
 * Looks nodes up by path or tag through one shared walk that goes from the roots down, parents
 * before children, and leaves out everything below an inactive node. The first match in that order
 * wins.
 */
#include "platform/scene/scene_graph.h"

#include "platform/scene/service.h"

namespace lumora {
namespace {

template <class Visit>
void ForEachActive(const std::vector<Node*>& nodes, const Visit& visit) {
  for (Node* node : nodes) {
    if (!node->IsActiveInScene()) continue;
    visit(*node);
    ForEachActive(node->Children(), visit);
  }
}

}  // namespace

SceneGraph& SceneGraph::Get() { return Service<SceneGraph>(); }

// Only what a service made while it ended is left by now.
SceneGraph::~SceneGraph() {
  for (Node* root : m_roots) delete root;
}

Ref<Node> SceneGraph::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  // "Canvas/Panel/Title" splits into "Canvas" and "Panel/Title".
  const std::string_view below = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  Ref<Node> found;
  ForEachActive(m_roots, [&](const Node& node) {
    if (found || node.Name() != name) return;
    // A node with the right name but no active match below it does not end the search, so a later
    // namesake can still be found.
    if (Ref<Node> match = node.Find(below); match && match->IsActiveInScene()) found = match;
  });
  return found;
}

Ref<Node> SceneGraph::FindWithTag(std::string_view tag) const {
  const std::vector<Ref<Node>> all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Node>> SceneGraph::FindAllWithTag(std::string_view tag) const {
  std::vector<Ref<Node>> all;
  ForEachActive(m_roots, [&](Node& node) {
    if (node.Tag() == tag) all.emplace_back(node);
  });
  return all;
}

}  // namespace lumora
