#pragma once

#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "games/slot66/slot66.h"
#include "platform/base/geometry.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

namespace lumora {

class Animator;
class Skeleton;
class Slider;
class Text;

// Shows a skeleton's animation from nothing: it appears at full size a moment later and fades in.
void ShowSkeletalGraphic(const Ref<Skeleton>& graphic, std::string_view animation, bool loop);
// Fades a shown one out and then switches it off; one that is not shown is switched off at once.
void HideSkeletalGraphic(const Ref<Skeleton>& graphic);

// A coin's prize on its symbol, in line bets. Its first text comes into view as a new prize is
// revealed, and its landing is told to the machine, which flies a wild to the clock.
class Slot66_BuckSymbol final : public PrizeSymbol {
 public:
  void Bind(Binder& b) override;

  // `amount` line bets at `lineBet`.
  void SetSymbolPrize(Prize amount, Coins lineBet) { SetPrize(amount, lineBet); }
  void SetTotalBet(Coins lineBet) { SetBet(lineBet); }
  const Prize& m_lAmount() const { return prize(); }
  void PlayTransAni();

 protected:
  void OnCreate() override;

 private:
  void OnChangeSymbolState(SymbolParam param);

  Vec3 m_szPrize{1};
};

// Tells the machine that a symbol without a prize has landed.
class Slot66_SymbolStateTrigger final : public SymbolStateSender<Slot66> {
 protected:
  void Send(Slot66& machine, Symbol& symbol, SymbolParam param) override;
};

// The clock of the base game, and in its place the counter of a feature: the free spins left, or
// the respins left and the coins collected on the coin board.
class Slot66_ClockUI final : public SlotUIModule {
 public:
  static constexpr int SLOT_GUAGE_MAX = 1200;
  static constexpr float kDegreesPerPoint = 0.3f;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void SetGauge(int gauge, bool bGaugeAni);
  void SetGaugeMax() { SetGauge(SLOT_GUAGE_MAX, true); }
  void SetClockWinUI();
  void StopClockAni();
  void SetUI(bool bFreespin, bool bCoinRespin);
  void SetFreespinCount(int cnt, int totalCnt);
  void SetBonusSpinCount(int cnt, int totalCnt);
  void SetCoinRespinWinCount(Coins count, float duration, bool bMultiFX);
  void FreespinCountAni();
  void BucksSpinCountAni();
  void DelayCall(float delay, Callback<> callback);

  uint32_t progress() const { return m_progress; }
  float NeedleAngleFor(int gauge) const { return NeedleBase - kDegreesPerPoint * gauge; }

 private:
  void Burst(const Ref<Skeleton>& effect, const Ref<Text>& text);
  void PlayClock(std::string_view state);
  Routine CallAfter(float delay, Callback<> callback);

  Ref<Node> ClockUI;
  Ref<Node> GaugeBG;
  Ref<Slider> ClockProgress;
  Ref<Node> ClockNeedle;
  float NeedleBase = 151;
  float Duration = 0.7f;
  Ref<Animator> ClockAni;
  Ref<Node> FreespinCountUI;
  Ref<Text> FreespinCount;
  Ref<Skeleton> FreeSpinCountFX;
  Ref<Node> BonusCountUI;
  Ref<Node> BonusSpinCountObj;
  Ref<Text> BonusSpinCount;
  Ref<Node> BonusWinCountObj;
  Ref<AnimatedNumberCount> BonusWinCount;
  Ref<Skeleton> BonusSpinCountFX;
  Vec2 CoinRespinCountScale{1, 1};
  uint32_t m_progress = 0;
};

// The jackpot displays' counting number: the framework's, under the game's name.
class Slot66_AnimatedNumberCount final : public AnimatedNumberCount {};

// The four jackpots above the reels. All four numbers grow or shrink together by the length of the
// grand jackpot, and a won one plays its animator's win state until its award ends.
class Slot66_JackpotUI final : public JackpotHUD {
 public:
  static constexpr float kScaleStepUnit = 320;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // The step of the numbers' scale, in 1/320, by the grand jackpot.
  static int SizeStepFor(Coins grand);

  void PlayWinAin(int targetIdx);
  void PlayStopAni(int targetIdx);

 protected:
  void ShowAmount(int counter, Coins amount, bool isFirst) override;

 private:
  std::vector<Ref<Animator>> m_JackpotAniArray;
  std::vector<std::string> m_JackpotPlayName;
  std::vector<std::string> m_JackpotStopName;
  std::vector<Vec2> m_JackpotFontSize;
};

// The instant win, which rests for its count and a hide delay and then drops away.
class Slot66_InstantWinCoinHUD final : public PulseDropInstantWinHUD {};

}  // namespace lumora
