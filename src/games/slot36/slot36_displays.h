#pragma once

#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Text;

// The free spins left, written each time the count of those played changes.
class Slot36_FreespinHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  // Shown with the spins left at that moment, which a run's first spin has yet to change.
  void SetActive(bool active);

 private:
  void ShowCount();

  Ref<Text> _countText;
};

// The jackpot, counted up to the first of `progs` each time the list changes.
class Slot36_JackpotHUD final : public JackpotHUD {
 public:
  Slot36_JackpotHUD() { countsFirst = true; }
  void SetActive(bool active) { GetNode().SetActive(active); }
};

// The pages of the paytable hold nothing of the game's own.
class Slot36_PaytablePopup final : public Component {};

}  // namespace lumora
