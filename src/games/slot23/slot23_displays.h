#pragma once

#include "framework/counting/animated_number_count.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// The server's progressive, counted to each new amount.
class Slot23_JackpotCountHUD final : public JackpotHUD {
 public:
  Slot23_JackpotCountHUD() { countsFirst = true; }

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 private:
  Ref<AnimatedNumberCount> _jackpotText;
};

// The spin's coins pop in, rest half a second past the count, then shrink, sink and fade away.
class Slot23_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  static constexpr float kRestAfterCount = 0.5f;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void HideInstantWinCoinsText() override;

 protected:
  Style GetStyle() const override {
    return {.hop = {.to = 20, .seconds = 0.2f, .delay = 0.2f, .ease = Ease::InSine},
            .fall = {.to = -60, .seconds = 0.5f, .delay = 0.4f, .ease = Ease::OutSine},
            .swell = Move{.to = 0.9f, .seconds = 0.2f, .delay = 0.2f, .ease = Ease::InSine},
            .shrink = {.to = 0.5f, .seconds = 0.5f, .delay = 0.4f, .ease = Ease::OutSine},
            .fade = Move{.to = 0, .seconds = 0.5f, .delay = 0.4f, .ease = Ease::OutSine}};
  }
};

// The game's name for the counting text; it counts as every counter does, halves to even.
class Slot23_AnimatedNumberCount final : public AnimatedNumberCount {};

}  // namespace lumora
