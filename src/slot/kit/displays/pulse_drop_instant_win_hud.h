#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"

namespace lumora {

// An instant win that rests a moment after its count, longer by a hide delay of the caller's,
// and then hops and drops away; a multiplied amount makes it pulse once instead of popping in.
// It hides a second after the drop begins.
class PulseDropInstantWinHUD : public DroppingInstantWinHUD {
 public:
  void ShowInstantWinCoins(Coins coins, float durationTime) override {
    ShowInstantWinCoins(coins, durationTime, 0);
  }
  void ShowInstantWinCoins(Coins coins, float durationTime, float hideDelay);
  void ShowInstantMultiflyCoins(Coins coins, float durationTime);

 protected:
  Style GetStyle() const override { return {.hidesAfter = 1}; }
};

}  // namespace lumora
