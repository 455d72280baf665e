#pragma once

#include "framework/counting/animated_number_count.h"
#include "framework/counting/instant_win_coin_hud.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// GRAND, MAJOR and MINOR, in that order.
class Slot7_JackpotHUD final : public JackpotHUD {};

// An instant win that stays for a fixed time, and can count on to a doubled amount.
class Slot7_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  static constexpr float DURATION = 2;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  // Counts without popping in, and stays until it is hidden.
  void ShowInstantWinCoinsMulti(Coins coins, float durationTime);
  // Counts for as long as it last did.
  void ShowInstantWinCoins2(Coins coins);
  // Sets the amount from which the counter abbreviates, and pops in.
  void SetInstantWinCoins(Coins coins);
};

}  // namespace lumora
