#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;

// Makes the button on its node open the paytable.
class SlotPaytableUI : public SlotUIModule {
 public:
  void OnInitSlotUI(SlotUI& slotUI) override;
  void NormalIdleState() override;
  void SpinStateFromIdle() override;

 private:
  void OnClick();

  Ref<Button> _button;
};

}  // namespace lumora
