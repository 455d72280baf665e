#pragma once

#include "platform/events/event.h"
#include "platform/input/pointer.h"
#include "platform/scene/component.h"

namespace lumora {

// A switch that the `Animator` of its node shows, through the parameter "isOn".
class HorizontalAnimatedToggle final : public Component, public PointerClickHandler {
 public:
  void Bind(Binder& b) override;

  bool isOn() const { return _isOn; }
  // On an inactive node it is only stored.
  void SetIsOn(bool on);
  void ToggleOnOff() { SetIsOn(!_isOn); }
  // What a tap does in place of toggling; none restores that. Ignored unless `interactable`.
  void SetClickAction(Callback<> action);
  void OnPointerClick(const PointerEvent&) override;

  bool onAtAwake = false;
  bool interactable = true;
  Event<bool> OnValueChanged;

 private:
  void OnCreate() override { SetIsOn(onAtAwake); }
  void OnActivate() override { Animate(); }
  void Animate() const;

  bool _isOn = false;
  Callback<> _clickAction;
};

}  // namespace lumora
