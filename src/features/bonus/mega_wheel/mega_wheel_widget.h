#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Animator;
class Button;
class Slider;
class Text;

// The VIP wheel's gauge in a high-roller game: a tab that folds out, and opens the wheel.
class MegaWheelWidget final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void OnInitSlotUI(SlotUI& slotUI) override;
  void SpinStateFromIdle() override;
  void NormalIdleState() override;

 protected:
  void OnCreate() override;

 private:
  void ShowGauge(float percent);
  void SetFoldedOut(bool out);

  Ref<Button> _popupButton;
  Ref<Button> _closeButton;
  Ref<Button> _openButton;
  Ref<Text> _sliderText;
  Ref<Slider> _slider;
  Ref<Animator> _anim;
};

}  // namespace lumora
