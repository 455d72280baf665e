/*
 * Registers the display components; the HUDs add their own binding, timing and reset to what their
 * bases do.
 */
#include "games/slot23/slot23_displays.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot23_JackpotCountHUD);
LUMORA_COMPONENT(Slot23_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot23_AnimatedNumberCount);

void Slot23_JackpotCountHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("_jackpotText", _jackpotText);
}

void Slot23_JackpotCountHUD::OnInitSlotUI(SlotUI& slotUI) {
  // Set ahead of the base's setup, which then runs with the bound text in the list.
  if (_jackpotText) m_JackpotAncArray = {_jackpotText};
  JackpotHUD::OnInitSlotUI(slotUI);
}

void Slot23_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  // A count of 2 seconds gives 2.5 in all.
  ShowAndDrop(coins, durationTime, durationTime + kRestAfterCount);
  if (durationTime <= 0) PopIn();  // It pops in whether or not it counts.
}

void Slot23_InstantWinCoinHUD::HideInstantWinCoinsText() {
  DroppingInstantWinHUD::HideInstantWinCoinsText();
  ResetTextTransform();
}

}  // namespace lumora
