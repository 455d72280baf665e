#pragma once

#include <string>

#include "framework/counting/instant_win_coin_hud.h"
#include "platform/base/geometry.h"
#include "slot/engine/symbols/symbol_state.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Skeleton;
class Symbol;

// The five jackpots, for ten gems down to six: meter i shows `progs`[i], and highlight i lights for
// 10 - i gems. It counts the gems as they land, and lights their tier when the machine asks.
class Slot15_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kLeastJackpotCount = 6;
  static constexpr int kMostJackpotCount = 10;

  int jackpotCount() const { return m_JackpotCount; }
  void AddJackpotSymbol(int count) { m_JackpotCount += count; }
  // Lights the tier of the gems counted, once they are enough for a jackpot.
  void AppearJackpotSymbol();
  // Lights highlight `tier` alone; `kNoTier`, or more gems than the highest tier, lights none.
  void SetJackpotState(int tier) override;

 private:
  void OnSpinStart() override;
  std::string HighlightAnimation(int tier) const override;

  int m_JackpotCount = 0;
};

// On a gem: adds its worth to the jackpot display each time it lands.
class Slot15_JackpotCountTrigger final : public SymbolStateSender<Slot15_JackpotHUD> {
 public:
  void Bind(Binder& b) override;

  int jackpotCount = 0;

 private:
  void Send(Slot15_JackpotHUD& hud, Symbol& /*symbol*/, SymbolParam /*param*/) override {
    hud.AddJackpotSymbol(jackpotCount);
  }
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

}  // namespace lumora
