/*
 * Keeps a text showing the free spins left, rewritten when the model's played count changes and
 * whenever the HUD is shown.
 */
#include "games/slot36/slot36_displays.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(Slot36_FreespinHUD);
LUMORA_COMPONENT(Slot36_JackpotHUD);

void Slot36_FreespinHUD::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("_countText", _countText);
}

void Slot36_FreespinHUD::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  // Without a slot there is no model to watch, and ShowCount leaves the text alone.
  if (!slot) return;
  slot->model->freeSpinCount.SubscribeDistinct(this, [this] { ShowCount(); });
}

void Slot36_FreespinHUD::SetActive(bool active) {
  if (active) ShowCount();
  GetNode().SetActive(active);
}

void Slot36_FreespinHUD::ShowCount() {
  if (_countText && slot) _countText->SetText(std::to_string(slot->model->remainFreeSpins()));
}

}  // namespace lumora
