/*
 * Times a press frame by frame and raises the success event once it has lasted `holdingTime`
 * seconds. A press starts the routine, and `holding` is its stop signal: release or exit clears
 * it, and the wait ends without the event.
 */
#include "framework/widgets/button_hold_trigger.h"

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

void ButtonHoldTrigger::OnCreate() { button = GetNode().Get<Button>(); }

void ButtonHoldTrigger::OnPointerDown(const PointerEvent&) {
  holding.Set(true);
  StartRoutine(CheckHold());
}

Routine ButtonHoldTrigger::CheckHold() {
  float held = 0;
  while (holding.Get() && button->Interactable()) {
    held += Clock::SmoothDelta();
    if (held >= holdingTime) {
      onSuccessEvent.Raise();
      holding.Set(false);
      co_return;
    }
    co_await NextFrame();
  }
}

void ButtonHoldTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("holdingTime", holdingTime);
  b.Field("onSuccessEvent", onSuccessEvent);
}
LUMORA_COMPONENT(ButtonHoldTrigger);

}  // namespace lumora
