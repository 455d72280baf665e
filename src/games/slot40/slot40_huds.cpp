/*
 * Keeps the free-spin numbers beside the reels in step with the model through subscriptions, and
 * writes jackpot amounts at once. Bind must fill the texts before OnInitSlotUI subscribes.
 */
#include "games/slot40/slot40_huds.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot40_FreespinHUD);
LUMORA_COMPONENT(Slot40_JackpotHUD);

void Slot40_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_countText", _countText);
  b.Field("_totalText", _totalText);
}

void Slot40_FreespinHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  BaseSlotModel& model = *slot->model;
  model.freeSpinCount.SubscribeDistinct(
      this, [this] { _countText->SetText(std::to_string(slot->model->remainFreeSpins())); });
  model.freeSpins.SubscribeDistinct(
      this, [this] { _totalText->SetText(std::to_string(slot->model->freeSpins.Get())); });
}

void Slot40_FreespinHUD::ActiveFreeGame(bool active) { ShowNodes({GetNode()}, active); }

// The caller's flag is dropped and true passed instead, so each later amount is treated like the
// first.
void Slot40_JackpotHUD::ShowAmount(int counter, Coins amount, bool /*isFirst*/) {
  JackpotHUD::ShowAmount(counter, amount, /*isFirst=*/true);
}

}  // namespace lumora
