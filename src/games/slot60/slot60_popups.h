#pragma once

#include <vector>

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Image;

// Free spins with their start button, or spins added, which close by themselves. Each plays its
// "win" once; the popup is whole at once, and only the art of its spins fades in. Neither closes
// in its first second; closing, the start button goes before the fade.
class Slot60_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Routine Opening() override;

 private:
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .spaceAfter = 1,
            .onSpace = SpaceAction::Close,
            .fadeOut = 0.2f,
            .hidesButtonsOnClose = true};
  }
};

// The total of a run of free spins, or of the coin bonus, graded against the total bet. A run
// that won nothing counts to 0 too. Nothing plays on its art.
class Slot60_FreeSpinsResultPopup final : public GradedResultPopup {
 public:
  Slot60_FreeSpinsResultPopup() { hidesAmountWithoutWin = false; }

 protected:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// One of the four jackpots, by `JACKPOT_STATE`, which the opener sets before `Init`: its title and
// its animation. A player who is not a guest may share it, which holds it until the share has
// answered; Space does nothing.
class Slot60_JackpotPopup final : public JackpotWinPopup {
 public:
  static constexpr int GRAND = 0;
  static constexpr int MAJOR = 1;
  static constexpr int MINOR = 2;
  static constexpr int MINI = 3;

  using JackpotWinPopup::Init;
  void Init(Coins totalWinCoin, float autoCloseDelay, CloseCallback onCloseCallback = {});

  int JACKPOT_STATE = GRAND;

 protected:
  Style GetStyle() const override;
};

// The four jackpots, two at a time from the first amounts on: GRAND and MAJOR, then MINOR and
// MINI, each pair for 3 s. A jackpot being paid holds its pair and loops its highlight, and greys
// the frames, until the reels next start, which begin the turns again from GRAND and MAJOR.
class Slot60_JackpotHUD final : public JackpotHUD {
 public:
  Slot60_JackpotHUD();

  void Bind(Binder& b) override;
  void SetJackpotState(int tier) override;

 protected:
  void OnSpinStart() override;

 private:
  std::vector<Ref<Image>> JackpotImgArray;
};

}  // namespace lumora
