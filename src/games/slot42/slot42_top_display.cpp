/*
 * Switches the sign between its normal title and the free-spin title, backdrop and count.
 * SetFreeSpin and SetNormal undo each other, and each sets every node, so neither needs to know
 * what was showing.
 */
#include "games/slot42/slot42_top_display.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot42_TopDisplay);

void Slot42_TopDisplay::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("NormalTitle", NormalTitle);
  b.Field("FreespinTitle", FreespinTitle);
  b.Field("FreespinReelBG", FreespinReelBG);
  b.Field("FreespinCount", FreespinCount);
}

void Slot42_TopDisplay::OnInitSlotUI(SlotUI& slotUI) {
  JackpotHUD::OnInitSlotUI(slotUI);
  if (FreespinCount) FreespinCount->SetText("");
}

void Slot42_TopDisplay::SetFreeSpin(int count) {
  // Slot42 calls this on the mode change and for later counts, so a repeated call just rewrites
  // the number.
  if (FreespinCount) FreespinCount->SetText(std::to_string(count));
  ShowNodes({FreespinTitle, FreespinReelBG});
  HideNodes({NormalTitle});
}

void Slot42_TopDisplay::SetNormal() {
  if (FreespinCount) FreespinCount->SetText("");
  HideNodes({FreespinTitle, FreespinReelBG});
  ShowNodes({NormalTitle});
}

}  // namespace lumora
