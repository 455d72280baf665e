#pragma once

#include "lobby/widgets/app_event.h"
#include "platform/scene/node.h"

namespace lumora {

class Toggle;

// Logs its event on every change of the toggle on its node.
class FBAppEventToggle final : public Component, public AppEvent {
 public:
  void Bind(Binder& b) override;

  Ref<lumora::Toggle> Toggle;

 private:
  void OnCreate() override;
};

}  // namespace lumora
