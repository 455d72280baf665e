#pragma once

#include <optional>

#include "framework/counting/animated_number_count.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// The pay of the line on show, on the left, and during free games the extra count, on the right.
class Slot65_GameInfoHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void SetActive(bool left, bool right);
  void SetLeftInfo(bool active);
  void SetRightInfo(bool active);
  // Shows the left panel with the line and its pay, written at once.
  void SetPayLine(int line, Coins winCoin);
  // Shows the right panel, counting to `count`.
  void SetFreespin(int64_t count);

 private:
  Ref<Node> _leftInfo;
  Ref<AnimatedNumberCount> _lineNum;
  Ref<AnimatedNumberCount> _coinText;
  Ref<Node> _rightInfo;
  Ref<AnimatedNumberCount> _freespinNum;
};

// The normal look, with the title, or the free-game look, with the bonus pay; and the effect of
// a raised extra count.
class Slot65_FreespinHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void SetFreespinUI(bool active);
  void SetBonusPay(int64_t pay);
  void SetExtraEffect(bool active);

 private:
  Ref<Node> _normal;
  Ref<Node> _normalBG;
  Ref<Node> _freespin;
  Ref<Node> _freespinBG;
  Ref<Node> _title;
  Ref<Node> _bonusPay;
  Ref<AnimatedNumberCount> _bonusPayText;
  Ref<Node> _extraEffect;
};

// GRAND, MEGA, MAJOR and MINOR from `progs` entries 0 to 3, in type that the total bet sizes, and
// the effect of each tier won.
class Slot65_JackpotHUD final : public JackpotHUD {
 public:
  // The type of the amounts for a total bet: GRAND and MEGA, then MAJOR and MINOR.
  struct AmountSizes {
    float top = 0;
    float lower = 0;
  };
  // None between 100,000,000 and 200,000,000, where the sizes stay as they were.
  static std::optional<AmountSizes> SizesFor(Coins totalBet);

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void SetJackpotEffect(bool grand, bool mega, bool major, bool minor);

 private:
  void OnTotalBet(const Coins& totalBet);

  Ref<AnimatedNumberCount> _grandText;
  Ref<AnimatedNumberCount> _megaText;
  Ref<AnimatedNumberCount> _majorText;
  Ref<AnimatedNumberCount> _minorText;
  Ref<Node> _grandEffect;
  Ref<Node> _megaEffect;
  Ref<Node> _majorEffect;
  Ref<Node> _minorEffect;
};

// A coin amount near the reels that pops in, rests, and falls away; the second presentation,
// for line wins, pulses instead of popping in and rests longer.
class Slot65_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  Slot65_InstantWinCoinHUD() { delayTime = kRestAfterCount; }

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantWinCoins2(Coins coins, float durationTime);
  void HideInstantWinCoinsText() override;

 protected:
  Style GetStyle() const override;

 private:
  static constexpr float kRestAfterCount = 1.5f;
};

}  // namespace lumora
