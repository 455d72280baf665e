/*
 * Sets up a jackpot popup in two steps, first the art of its tier and then the amount, timer and
 * close callback through the base, with MINI and zero coins when no tier is given.
 */
#include "games/slot63/slot63_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot63_JackpotPopup);
LUMORA_COMPONENT(Slot63_RespinPopup);

void Slot63_JackpotPopup::Init(Slot63::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  ShowTier(static_cast<int>(type));
  JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
}

void Slot63_JackpotPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(Slot63::JACKPOT_TYPE::MINI, 0, autoCloseDelay, std::move(onCloseCallback));
}

}  // namespace lumora
