// Game 67: a jackpot won on the Skyhall. The count over the fanfare, its coins and its skip come
// with the celebration that games 63 and 66 share; until then the popup follows at once.
#include "games/slot67/slot67.h"
#include "games/slot67/slot67_displays.h"

namespace lumora {

Routine Slot67::JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins) {
  if (JackpotHUD) JackpotHUD->PlayWinAni(jackpotIndex);
  OnWinSpin(winCoins, 0);
  co_await OpenJackpotPopup(jackpotIndex, jackpotCoin);
  if (JackpotHUD) JackpotHUD->PlayStopAni(jackpotIndex);
}

}  // namespace lumora
