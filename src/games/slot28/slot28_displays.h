#pragma once

#include "framework/counting/instant_win_coin_hud.h"
#include "slot/kit/displays/jackpot_count_hud.h"

namespace lumora {

// Three jackpots, for seven, six and five treasures in one spin: a won one shows its mark in its
// amount's place until the next spin that is no respin.
class Slot28_JackpotHUD final : public JackpotCountHUD {
 public:
  Slot28_JackpotHUD() {
    hidesWonAmount = true;
    m_HighlightName = "loop";
  }
};

// Pops in with the spin's win, counts it for a second, and is gone after `DURATION`.
class Slot28_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  static constexpr float DURATION = 2;

  // The duration given is not used: the display keeps its own.
  void ShowInstantWinCoins(Coins coins, float durationTime) override;
};

class Slot28_JackpotCountTrigger final : public JackpotCountTrigger {};

}  // namespace lumora
