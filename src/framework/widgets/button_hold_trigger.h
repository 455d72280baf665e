#pragma once

#include "platform/events/observable.h"
#include "platform/input/pointer.h"
#include "platform/templates/bound_event.h"

namespace lumora {

class Button;

// Reports a long press of the button on its node.
class ButtonHoldTrigger : public Component, public PointerPressHandler, public PointerHoverHandler {
 public:
  using HoldingSuccessEvent = BoundEvent<>;

  float holdingTime = 1;
  HoldingSuccessEvent onSuccessEvent;
  Ref<Button> button;
  Observable<bool> holding;  // From the press until its release, exit or success.

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { holding.Set(false); }
  void OnPointerExit(const PointerEvent&) override { holding.Set(false); }

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;

 private:
  Routine CheckHold();
};

}  // namespace lumora
