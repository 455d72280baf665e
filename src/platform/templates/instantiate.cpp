#include <fmt/core.h>

#include <unordered_map>

#include "platform/scene/life_cycle.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/type_name.h"
#include "platform/templates/binder.h"
#include "platform/templates/component_registry.h"

namespace lumora {

class NodeCopier final : public Remap {
 public:
  Node& Copy(const Node& original, const Ref<Node>& parent) {
    std::unique_ptr<Node> tree = CopyTree(original);
    for (const auto& [from, to] : m_components) CopyField(*to, *from, *this);

    Node& copy = *tree.release();
    copy.m_scene = SceneGraph::Get().ActiveScene();
    copy.Link(parent.Get());
    LifeCycle::Refresh(copy);
    LifeCycle::SendChildrenChanged(copy.m_parent);
    return copy;
  }

  Object* operator()(Object* original) const override {
    const auto copy = m_copies.find(original);
    return copy == m_copies.end() ? original : copy->second;
  }

 private:
  std::unique_ptr<Node> CopyTree(const Node& from) {
    std::unique_ptr<Node> to(new Node(from.m_name));
    m_copies[&from] = to.get();
    to->m_tag = from.m_tag;
    to->m_layer = from.m_layer;
    to->m_activeSelf = from.m_activeSelf;
    to->m_position = from.m_position;
    to->m_rotation = from.m_rotation;
    to->m_scale = from.m_scale;
    to->m_anchorMin = from.m_anchorMin;
    to->m_anchorMax = from.m_anchorMax;
    to->m_pivot = from.m_pivot;
    to->m_extraSize = from.m_extraSize;
    for (const auto& component : from.m_components) CopyComponent(*component, *to);
    CopyBelow(from.m_children, *to, to->m_children);
    CopyBelow(from.m_standIns, *to, to->m_standIns);
    return to;
  }

  void CopyBelow(const std::vector<Node*>& originals, Node& parent, std::vector<Node*>& copies) {
    for (const Node* original : originals) {
      if (!original->m_doomed)
        copies.emplace_back(CopyTree(*original).release())->m_parent = &parent;
    }
  }

  void CopyComponent(const Component& from, Node& node) {
    std::unique_ptr<Component> made = MakeComponent(typeid(from));
    if (!made) {
      throw Fault(fmt::format("{} cannot be copied: {} has no LUMORA_COMPONENT",
                              from.GetNode().Path(), TypeName(typeid(from))));
    }
    Component& to = node.Attach(std::move(made));
    m_copies[&from] = &to;
    m_components.emplace_back(&from, &to);
  }

  std::unordered_map<const Object*, Object*> m_copies;
  std::vector<std::pair<const Component*, Component*>> m_components;
};

Node& Instantiate(const Node& original, const Ref<Node>& parent) {
  return NodeCopier().Copy(original, parent);
}

Component& InstantiateComponent(const Component& original, const Ref<Node>& parent) {
  NodeCopier copier;
  copier.Copy(original.GetNode(), parent);
  return static_cast<Component&>(*copier(const_cast<Component*>(&original)));
}

}  // namespace lumora
