#include "account/settings/horizontal_animated_toggle.h"

#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(HorizontalAnimatedToggle);

void HorizontalAnimatedToggle::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("onAtAwake", onAtAwake);
  b.Field("interactable", interactable);
  b.Handler("ToggleOnOff", &HorizontalAnimatedToggle::ToggleOnOff);
}

void HorizontalAnimatedToggle::SetIsOn(bool on) {
  _isOn = on;
  if (!GetNode().IsActiveInScene()) return;
  Animate();
  OnValueChanged.Raise(on);
}

void HorizontalAnimatedToggle::SetClickAction(Callback<> action) {
  if (interactable) _clickAction = std::move(action);
}

void HorizontalAnimatedToggle::OnPointerClick(const PointerEvent&) {
  if (_clickAction) {
    _clickAction();
  } else {
    ToggleOnOff();
  }
}

void HorizontalAnimatedToggle::Animate() const {
  GetNode().Get<Animator>()->SetBool("isOn", _isOn);
}

}  // namespace lumora
