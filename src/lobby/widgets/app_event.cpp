/*
 * Sends a named event whose listed parameters default to 1. Values already in param are kept, and
 * an empty name sends nothing.
 */
#include "lobby/widgets/app_event.h"

#include "lobby/widgets/fb_app_event_button.h"
#include "platform/templates/binder.h"

namespace lumora {

void AppEvent::BindEvent(Binder& b) {
  b.Field("eventName", eventName);
  b.Field("paramsList", paramsList);
}

void AppEvent::LogEvent() {
  if (eventName.empty()) return;
  for (const std::string& name : paramsList) {
    if (param[name].IsNull()) param.Set(name, 1);
  }
  FBAppEventButton::SendAppEvent(eventName, param);
}

}  // namespace lumora
