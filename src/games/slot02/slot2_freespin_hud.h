#pragma once

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Text;

// The number of free spins that are left.
class Slot2_FreespinHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void ActiveFreeGame(bool active);

 private:
  void ShowCount();

  Ref<Text> _countText;
};

}  // namespace lumora
