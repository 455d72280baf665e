#pragma once

#include "app/framework/widgets/vesk_button.h"
#include "lobby/widgets/app_event.h"

namespace lumora {

// Logs its event on every click.
class FBAppEventButton : public VeskButton, public AppEvent {
 public:
  static void SendAppEvent(std::string_view eventName, const Json& param);

  void Bind(Binder& b) override;

 protected:
  void ClickAction() override { LogEvent(); }
};

}  // namespace lumora
