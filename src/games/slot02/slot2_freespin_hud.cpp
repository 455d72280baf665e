/*
 * Shows how many free spins are left, rewriting the text when the model's count changes and
 * whenever the display is switched on.
 */
#include "games/slot02/slot2_freespin_hud.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot2_FreespinHUD);

void Slot2_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_countText", _countText);
}

void Slot2_FreespinHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _countText->SetNodeActive(false);
  slot->model->freeSpinCount.SubscribeDistinct(this, [this] { ShowCount(); });
}

// Without a slot the text keeps its old content, and only the visibility changes.
void Slot2_FreespinHUD::ActiveFreeGame(bool active) {
  // A run begins without a change in the spins played.
  if (active && slot) ShowCount();
  ShowNodes({GetNode(), _countText->GetNode()}, active);
}

void Slot2_FreespinHUD::ShowCount() {
  _countText->SetText(std::to_string(slot->model->remainFreeSpins()));
}

}  // namespace lumora
