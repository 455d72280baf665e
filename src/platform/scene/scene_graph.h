#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace lumora {

// The roots of all loaded scenes.
class SceneGraph {
 public:
  static SceneGraph& Get();
  ~SceneGraph();

  const std::vector<Node*>& Roots() const { return m_roots; }
  int NodeCount() const { return m_nodeCount; }  // Templates included.

  // The scene that new roots join.
  const std::string& ActiveScene() const { return m_activeScene; }
  void SetActiveScene(std::string name) { m_activeScene = std::move(name); }

  // These see active nodes only. A path is a name, or names joined by "/" that begin at any depth.
  Ref<Node> Find(std::string_view path) const;
  Ref<Node> FindWithTag(std::string_view tag) const;
  std::vector<Ref<Node>> FindAllWithTag(std::string_view tag) const;

  template <class T>
  std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> all;
    for (const Node* root : m_roots) {
      if (inactive == Inactive::Skip && !root->IsActiveInScene()) continue;
      for (Ref<T>& found : root->GetAllInChildren<T>(inactive)) all.push_back(std::move(found));
    }
    return all;
  }
  template <class T>
  Ref<T> FindFirst(Inactive inactive = Inactive::Skip) const {
    const std::vector<Ref<T>> all = FindAll<T>(inactive);
    return all.empty() ? nullptr : all.front();
  }

 private:
  friend class Node;

  std::vector<Node*> m_roots;
  std::string m_activeScene = "Start";
  int m_nodeCount = 0;
  int m_lastInstanceId = 0;
};

}  // namespace lumora
