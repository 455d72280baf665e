#pragma once

#include <array>
#include <string_view>

#include "framework/counting/instant_win_coin_hud.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Skeleton;
class Text;

// The ladder of five jackpots, 9 bucks at the top and 5 at the foot, as `progs` lists them. A won
// rung gives its label and prize up to its highlight for a while.
class Slot55_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kRungCount = BucksLadder::kHighestRank - BucksLadder::kLowestRank + 1;

  void Bind(Binder& b) override;

  void ShowTopAni(bool active);
  void ShowTitleTopAni(bool active) { ShowTopAni(active); }
  void HideJackpotAni();
  // Highlights the rung of `bucks` (none outside the ladder) until `delayTime` has passed.
  Routine ShowJackpotAni(int bucks, float delayTime);

 private:
  // Rungs by their bucks, 5 first.
  std::array<Ref<Node>, kRungCount> m_labels;
  std::array<Ref<Skeleton>, kRungCount> m_highlights;
  Ref<Node> _aniBG;
};

// The two lights beside the reels.
class Slot55_LightHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void PlayAnimation(std::string_view name, bool loop);
  void StopAnimation();

 private:
  Ref<Skeleton> _lightRight;
  Ref<Skeleton> _lightLeft;
};

// The free spins still to come.
class Slot55_FreespinHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 private:
  Ref<Text> _countText;
};

// Pops in with the win, counts it over the machine's win duration, and goes `DURATION` after the
// count.
class Slot55_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  void Bind(Binder& b) override;
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

  float DURATION = 1;
};

// Parts of the template set that do nothing of their own.
class Slot55_JackpotCountTrigger final : public Component {};
class Slot55_PaytablePopup final : public Component {};

}  // namespace lumora
