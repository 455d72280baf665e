#pragma once

#include "app/framework/singletons/placed_singleton.h"
#include "platform/scene/clock.h"

namespace lumora {

// A service that lives for the whole run. A second copy destroys its own node.
template <class T>
class PersistentSingleton : public PlacedSingleton<T> {
 public:
  float InitializationTime = 0;

 protected:
  void OnCreate() override {
    InitializationTime = static_cast<float>(Clock::Time());
    Node& node = this->GetNode();
    if (!InstanceSlot<T>()) {
      this->BecomeInstance(" [PersistentSingleton]");
      if (!node.Parent()) node.KeepAcrossScenes();
    } else if (InstanceSlot<T>().Get() != this) {
      node.Destroy();
    }
  }
};

}  // namespace lumora
