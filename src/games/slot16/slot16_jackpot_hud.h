#pragma once

#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// The amounts for 9, 8, 7, 6 and 5 stars are `progs` in that order; four stars win three total
// bets, shown on the last counter. Long amounts take smaller type.
class Slot16_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kFourStarsCounter = 5;
  static constexpr Coins kFourStarsTotalBets = 3;

  Slot16_JackpotHUD() {
    betCounter = {.counter = kFourStarsCounter, .multiple = kFourStarsTotalBets};
    fontSteps = {{.counter = 0, .atLeast = 1'000'000'000'000, .by = 1},
                 {.counter = 1, .atLeast = 100'000'000'000, .by = 2},
                 {.counter = 2, .atLeast = 10'000'000'000, .by = 2},
                 {.counter = 3, .atLeast = 1'000'000'000, .by = 3},
                 {.counter = 4, .atLeast = 1'000'000'000, .by = 3},
                 {.counter = kFourStarsCounter, .atLeast = 1'000'000'000, .by = 4}};
  }
};

}  // namespace lumora
