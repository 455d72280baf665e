#pragma once

#include "framework/singletons/instance_slot.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/type_name.h"

namespace lumora {

// A single-instance component that a scene may bring along: one is made only when none is found.
template <class T>
class PlacedSingleton : public Component {
 public:
  static T& Instance() {
    Ref<T>& instance = InstanceSlot<T>();
    if (!instance) instance = SceneGraph::Get().FindFirst<T>();
    if (!instance) instance = Node::Create(TypeName(typeid(T))).template Add<T>();
    return *instance;
  }

  static T& SetParent(const Ref<Node>& parent) {
    T& instance = Instance();
    instance.GetNode().SetParent(parent, Placement::KeepWorld);
    return instance;
  }

 protected:
  void BecomeInstance(const char* nameSuffix) {
    InstanceSlot<T>() = static_cast<T*>(this);
    GetNode().SetName(GetNode().Name() + nameSuffix);
  }
};

}  // namespace lumora
