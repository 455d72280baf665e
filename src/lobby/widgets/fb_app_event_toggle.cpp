/*
 * Finds the toggle on its own node at creation and logs the bound event from it.
 */
#include "lobby/widgets/fb_app_event_toggle.h"

#include "platform/templates/binder.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(FBAppEventToggle);

void FBAppEventToggle::Bind(Binder& b) {
  Component::Bind(b);
  BindEvent(b);
}

void FBAppEventToggle::OnCreate() {
  // The field Toggle hides the class of that name here, hence the qualified lumora::Toggle.
  Toggle = GetNode().Get<lumora::Toggle>();
  Toggle->onValueChanged.Subscribe(this, [this] { LogEvent(); });
}

}  // namespace lumora
