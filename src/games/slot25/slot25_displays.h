#pragma once

#include <vector>

#include "slot/engine/reels/reel_acc_effect.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class CanvasGroup;

// A reel counts when the three symbols of its window are above the rule's item: with the colour-2
// flag as the item, a run of full reels from the left.
class Slot25_ReelAccEffect final : public ReelAccEffect {
 protected:
  Style GetStyle() const override {
    return {.matchRule = MatchRule::IdAboveItems, .effectKeepsOffset = true, .leastMatches = 3};
  }
};

// The amounts of `progs` (the kit's), and panels of the three progressive tiers that take turns,
// 3.8 s each, until a tier is won: then that one stays, with its arrow pointing at it, until the
// next spin that is no respin.
class Slot25_JackpotHUD final : public JackpotHUD {
 public:
  // The panels, by `m_JackpotRollring`.
  enum JACKPOT { Pellix = 0, Mega = 1, Major = 2, Minor = 3 };

  // Mega, Major and Minor take turns as the blink groups, starting with Major: each fades out
  // and the next fades in from half.
  Slot25_JackpotHUD();

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // Back to the turns, unless they are under way.
  void ShowRollringJackpotHUD();
  void AppearJackpot(int targetIndex);
  void SetJackpotState(int targetIndex) override;

  bool rolling() const { return blink; }
  int rollringIndex() const { return blinkIndex(); }

 private:
  void OnStart() override;
  void StopArrow();

  std::vector<Ref<CanvasGroup>> m_JackpotRollring;  // Each with its arrow as child 3.
  Ref<Node> targetArrow;
};

// The panel of two idle texts in turn, 3.6 s each, that shows what was just won instead until the
// next spin.
class Slot25_RollringText final : public Component {
 public:
  enum TextState {
    ROLLRING1 = 0,
    ROLLRING3 = 1,
    BIG = 2,
    FREE = 3,
    JACKPOT = 4,
    MAJOR = 5,
    MEGA = 6,
    MINER = 7
  };

  void Bind(Binder& b) override;

  void ShowRollringText();
  void ShowTargetText(int index);

  int shownText() const { return m_shown; }

 private:
  void OnStart() override;
  Routine Roll();
  void HideAll();
  void FadeIn(int index);

  std::vector<Ref<CanvasGroup>> TextInfo;
  int rollringIndex = 0;
  bool isRollring = false;
  int m_shown = -1;
};

}  // namespace lumora
