#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"

namespace lumora {

// An instant win in three forms: the plain one, one that drops away, and one that swells as a
// multiplier adds to it.
class Slot3_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantWinCoinsInNormalGame(Coins coins, float durationTime);
  void ShowInstantWinCoinsForMultiplier(Coins coins, float durationTime);
  void HideInstantWinCoinsText() override;

 private:
  Routine ShowAnim(float durationTime);
};

}  // namespace lumora
