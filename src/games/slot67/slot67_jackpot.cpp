// Game 67: a jackpot won on the Skyhall.
#include "games/slot67/slot67.h"
#include "games/slot67/slot67_displays.h"
#include "slot/kit/runs/jackpot_celebration.h"

namespace lumora {
namespace {

// A stop in the first second of a jackpot's count is forgotten.
constexpr float kJackpotSkipIgnoredFor = 1;

}  // namespace

// The coins burst and the fanfare plays while the jackpot and the win count up; a stop after the
// first second ends the count, and the popup follows.
Routine Slot67::JackpotCoroutine(int jackpotIndex, Coins jackpotCoin, Coins winCoins) {
  JackpotCelebration show({.coinBurst = PopCoinPS,
                           .fanfare = Sound("JackpotBGM"),
                           .skipIgnoredFor = kJackpotSkipIgnoredFor},
                          m_IsStepSkip);
  co_await show.Celebrate({
      .onStart =
          [this, jackpotIndex] {
            if (JackpotHUD) JackpotHUD->PlayWinAni(jackpotIndex);
          },
      .count =
          [this, jackpotCoin, winCoins](float seconds) {
            ShowInstantWinCoins(jackpotCoin, seconds);
            OnWinSpin(winCoins, seconds);
          },
      .popup = [this, jackpotIndex,
                jackpotCoin] { return OpenJackpotPopup(jackpotIndex, jackpotCoin); },
      .afterPopup =
          [this, jackpotIndex] {
            if (JackpotHUD) JackpotHUD->PlayStopAni(jackpotIndex);
          },
  });
}

}  // namespace lumora
