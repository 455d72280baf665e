/*
 * Passes events on to MyFB with a fixed 1 beside the parameters, and binds the event's fields
 * after the button's own.
 */
#include "lobby/widgets/fb_app_event_button.h"

#include "app/net/facebook/my_fb.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(FBAppEventButton);

void FBAppEventButton::SendAppEvent(std::string_view eventName, const Json& param) {
  MyFB::LogAppEvent(eventName, 1, param);
}

void FBAppEventButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  BindEvent(b);
}

}  // namespace lumora
