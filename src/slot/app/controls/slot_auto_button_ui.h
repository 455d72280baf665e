#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Toggle;

// Keeps the auto-spin toggle and the model's auto spin in step.
class SlotAutoButtonUI : public SlotUIModule {
 public:
  static constexpr int kAutoSpins = 300;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void SpinButtonInteractable(bool value) override;

  void setAutoSpin(int count);

  Ref<Toggle> AutoButtonToggle;

 private:
  void OnToggled(bool on);
};

}  // namespace lumora
