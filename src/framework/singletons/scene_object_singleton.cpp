/*
 * Makes a singleton's node beneath one shared root, which the first call creates and later calls
 * find by name.
 */
#include "framework/singletons/scene_object_singleton.h"

#include "platform/scene/scene_graph.h"

namespace lumora {

Node& SceneObjectSingletonBase::CreateHolder(std::string name) {
  Ref<Node> root = SceneGraph::Get().Find(ROOT_NAME);
  if (!root) {
    root = Node::Create(std::string(ROOT_NAME));
    root->KeepAcrossScenes();
  }
  return Node::Create(std::move(name), root);
}

}  // namespace lumora
