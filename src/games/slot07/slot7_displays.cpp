/*
 * Runs the instant-win counter: a plain win counts up and hides itself after DURATION, while a
 * doubled one counts on in place. Each timed call writes the counter's duration before starting
 * it, and that value stays for later calls.
 */
#include "games/slot07/slot7_displays.h"

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {

LUMORA_COMPONENT(Slot7_JackpotHUD);
LUMORA_COMPONENT(Slot7_InstantWinCoinHUD);

void Slot7_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  ShowInstantWinCoins2(coins);
}

void Slot7_InstantWinCoinHUD::ShowInstantWinCoinsMulti(Coins coins, float durationTime) {
  m_InstantWinCoinsText->duration = durationTime;
  StartCounter(*m_InstantWinCoinsText, coins);
  // Brings a pop-in still under way to its end, so the caller can scale the node from a settled
  // state.
  CompleteTweens(GetNode());
}

void Slot7_InstantWinCoinHUD::ShowInstantWinCoins2(Coins coins) {
  StartCounter(*m_InstantWinCoinsText, coins);
  StartRoutine(PopInThenHide(DURATION));
}

void Slot7_InstantWinCoinHUD::SetInstantWinCoins(Coins coins) {
  m_InstantWinCoinsText->unitMinValue = static_cast<int64_t>(coins);
  m_InstantWinCoinsText->SetNodeActive(true);
  StartRoutine(PopInThenHide(DURATION));
}

}  // namespace lumora
