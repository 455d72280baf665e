#pragma once

#include <string>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"
#include "slot/engine/symbols/symbol_state.h"
#include "slot/kit/displays/jackpot_count_hud.h"

namespace lumora {

class Skeleton;
class Symbol;

// The five jackpots, for ten gems down to six: meter i shows `progs`[i], and highlight i lights for
// 10 - i gems.
class Slot15_JackpotHUD final : public JackpotCountHUD {
 public:
  static constexpr int kLeastJackpotCount = 6;
  static constexpr int kMostJackpotCount = 10;

  Slot15_JackpotHUD() { leastJackpotCount = kLeastJackpotCount; }

  // Lights highlight `tier` alone; `kNoTier`, or more gems than the highest tier, lights none.
  void SetJackpotState(int tier) override;

 private:
  std::string HighlightAnimation(int tier) const override;
};

// The instant win pops in, stays `DURATION`, and goes. A free spin's win can be doubled on it.
class Slot15_InstantWinCoinHUD final : public InstantWinDisplay {
 public:
  void Bind(Binder& b) override;

  // The duration given is not used: the display keeps its own.
  void ShowInstantWinCoins(Coins coins, float duration) override;
  void HideInstantWinCoinsText() override;
  // Shows `coins`, and then counts them up to twice as many under a burst.
  void ShowMultipleInstantWinCoins(Coins coins);

  float DURATION = 2;

 private:
  void OnCreate() override;
  void Count(Coins coins, float seconds);
  Routine Doubling();

  Ref<AnimatedNumberCount> m_InstantWinCoinsText;
  Ref<Skeleton> m_SkelCoinEffect;
  Vec3 m_Scale{1, 1, 1};
  Vec3 m_ToScale{1, 1, 1};
  Coins _coins = 0;
};

class Slot15_JackpotCountTrigger final : public JackpotCountTrigger {};

}  // namespace lumora
