#pragma once

#include <string>
#include <vector>

#include "slot/kit/displays/counting_on_instant_win_hud.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class AnimatedNumberCount;

// The start of free spins and the spins added, both with the count "10": locked for their first
// second, when Space and the start popup's button come alive; they fade away, the button going
// as the close begins.
class Slot35_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f,
            .hidesButtonsOnClose = true};
  }
};

// GOOD, NORMAL or BAD by the run's win. Space closes it.
class Slot35_FreeSpinsResultPopup final : public GradedResultPopup {};

// The jackpot's amount counted up under its animation; it closes only once that has run 0.333 s.
// No step of the game opens it: the engine's jackpot popup shows the bonus's jackpot.
class Slot35_JackpotPopup final : public JackpotWinPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "win", .loop = "", .lockedFor = 0.333f, .onSpace = SpaceAction::None};
  }
};

// Pops in with the spin's win for `DURATION`. A multiplied win would then swell and count on to
// its multiplied amount under a burst of coins.
class Slot35_InstantWinCoinHUD final : public CountingOnInstantWinHUD {
 protected:
  Style GetStyle() const override;
};

// Each counter counts to the amount of the same index in `progs`, the first list too.
class Slot35_JackpotHUD final : public JackpotHUD {
 public:
  Slot35_JackpotHUD() { countsFirst = true; }
};

// The 24 tiles, in eight groups of three. Whatever tile is picked reveals the next kind of the
// order drawn for the kind the server chose.
class Slot35_PickBoard final : public JackpotPickBoard {
 public:
  static constexpr int kGroups = 8;
  static constexpr int kTilesInGroup = 3;

  // Picks the tile of that id (10 x group + place). False for a tile already picked, an id of no
  // tile, or a board with nothing left to reveal.
  bool PickTile(int index);
  bool IsPicked(int index) const;
  int picks() const { return static_cast<int>(revealedTiers().size()); }
  void StopWinSound() const;

 protected:
  std::vector<int> MakeResultQueue(int jackpotType) override;
  // The reveal that follows a tile's "select" is its kind's own: "2x1", "3x1", "1x2" or "3x2".
  std::string AnimationFor(const std::string& name, int tier) const override;

 private:
  Ref<Button> TileOf(int index) const;
};

// The parts of the wheels' screen that the bonus moves. A small wheel's parts are found by name.
class Slot35_WheelBonusGame final : public Component {
 public:
  void Bind(Binder& b) override;

  Ref<CanvasGroup> group;
  Ref<Node> largeWheelBg;
  Ref<Node> largeWheel;  // Turns.
  Ref<Skeleton> wheelIntro;
  Ref<Node> selectMark;
  Ref<Skeleton> bonusTotalSkel;  // The doubled total.
  Ref<Node> bonusTotalImage;
  Ref<Node> light;
  Ref<Skeleton> arrow;
  Ref<AnimatedNumberCount> totalText;
  std::vector<Ref<Node>> smallWheels;
};

}  // namespace lumora
