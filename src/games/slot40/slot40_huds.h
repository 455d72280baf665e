#pragma once

#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Text;

// The free spins left and the spins of the run, beside the reels while the run lasts.
class Slot40_FreespinHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void ActiveFreeGame(bool active);

 private:
  Ref<Text> _countText;
  Ref<Text> _totalText;
};

// The first progressive amount, as "$ ##,###", written at once.
class Slot40_JackpotHUD final : public JackpotHUD {
 protected:
  void ShowAmount(int counter, Coins amount, bool isFirst) override;
};

}  // namespace lumora
