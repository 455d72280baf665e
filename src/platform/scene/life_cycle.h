#pragma once

#include <memory>
#include <vector>

#include "platform/scene/node.h"

namespace lumora {

// Makes the life-cycle calls of all components. A fault in one call ends only that call.
class LifeCycle {
 public:
  // Brings the node's tree in line with its active flags, after a change to them or to its parent.
  static void Refresh(Node& node);
  // The same for one component that was added, enabled or disabled.
  static void Refresh(Component& component);

  static void SendResized(Node& node);
  static void SendChildrenChanged(Node* node);
  static void SendReparented(Node& node);
  static void SendPause(bool paused);
  static void SendFocus(bool focused);

  void DestroyLater(Node& node) { m_doomedNodes.emplace_back(node); }
  void DestroyLater(Component& component) { m_doomedComponents.emplace_back(component); }

  void RunStarts();
  void RunFrame();
  void RunLateFrame();
  void RunDestruction();
  void Quit();

 private:
  using Components = std::vector<Ref<Component>>;
  using Call = void (Component::*)();
  using Flag = bool Component::*;

  // The list of the components that a change of activity reaches, kept for the next change.
  struct ChangeList {
    ChangeList();
    ~ChangeList();
    ChangeList(const ChangeList&) = delete;
    ChangeList& operator=(const ChangeList&) = delete;
    Components& list;

   private:
    struct Lists {
      std::vector<std::unique_ptr<Components>> lists;
      size_t inUse = 0;
    };
    static Components& Take();
    static Lists& Kept();
  };

  [[gnu::always_inline]] static void Refresh(Component& component, LifeCycle*& cycle);
  static void Collect(const Node& node, Components& components);
  static void Propagate(Node& node, bool parentActive, Components& changed);
  static void Create(Component& component);
  static void Finish(Component& component);
  static void Send(Node& node, Call call, bool Component::* hears = nullptr);
  static void Run(Components& list, Call call, Flag wanted, Flag listed);
  static void Destroy(Node& node);
  static void Destroy(Component& component);
  void Enlist(Component& component);

  Components m_unstarted;
  Components m_frame;
  Components m_lateFrame;
  Components m_doomedComponents;
  std::vector<Ref<Node>> m_doomedNodes;
};

}  // namespace lumora
