#pragma once

#include "slot/kit/displays/dropping_instant_win_hud.h"

namespace lumora {

// An instant win that rests a moment after its count, longer by a hide delay of the caller's,
// and then hops and drops away; a multiplied amount makes it pulse once instead of popping in.
// It hides a second after the drop begins.
class PulseDropInstantWinHUD : public DroppingInstantWinHUD {
 public:
  // How long it rests after a count, and how a multiplied amount pulses.
  struct PulseStyle {
    float restAfterCount = 0.15f;
    float scale = 1.3f;    // At the pulse's height, of its own size.
    float hidesAfter = 1;  // Seconds from the drop's start, after a pulse.
  };

  void ShowInstantWinCoins(Coins coins, float durationTime) override {
    ShowInstantWinCoins(coins, durationTime, 0);
  }
  void ShowInstantWinCoins(Coins coins, float durationTime, float hideDelay);
  void ShowInstantMultiflyCoins(Coins coins, float durationTime) {
    ShowInstantMultiflyCoins(coins, durationTime, GetPulseStyle());
  }
  void ShowInstantMultiflyCoins(Coins coins, float durationTime, const PulseStyle& pulse);

 protected:
  Style GetStyle() const override { return {.hidesAfter = 1}; }
  virtual PulseStyle GetPulseStyle() const { return {}; }
};

}  // namespace lumora
