/*
 * Sends a click event at creation, then sets the toggle on and locks it, all before OnStart
 * destroys the node.
 */
#include "lobby/widgets/full_screen_button.h"

#include "lobby/widgets/fb_app_event_button.h"
#include "platform/templates/binder.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FullScreenButton);

void FullScreenButton::OnCreate() {
  FBAppEventButton::SendAppEvent("Click_Top", JsonObject{{"Full_Screen", 1}});
  Toggle& toggle = *GetNode().Get<Toggle>();
  toggle.SetOn(true);
  toggle.SetInteractable(false);
}

}  // namespace lumora
