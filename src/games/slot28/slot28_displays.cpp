/*
 * Registers three displays and fixes the instant win's count at one second.
 */
#include "games/slot28/slot28_displays.h"

#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 1;

}  // namespace

LUMORA_COMPONENT(Slot28_JackpotHUD);
LUMORA_COMPONENT(Slot28_JackpotCountTrigger);
LUMORA_COMPONENT(Slot28_InstantWinCoinHUD);

void Slot28_InstantWinCoinHUD::ShowInstantWinCoins(Coins coins, float /*durationTime*/) {
  // A DURATION of 2 less the count of 1 gives a delayTime of 1.
  delayTime = DURATION - kCountSeconds;
  InstantWinCoinHUD::ShowInstantWinCoins(coins, kCountSeconds);
}

}  // namespace lumora
