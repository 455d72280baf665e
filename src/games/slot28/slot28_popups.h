#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins, which waits for its button, and the spins added, which closes by
// itself. Both play "win", are locked for their first second and fade away, the start button gone
// at once.
class Slot28_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f,
            .hidesButtonsOnClose = true};
  }
};

// A win plays "loop" once; a run that won nothing shows its picture still.
class Slot28_FreeSpinsResultPopup final : public GradedResultPopup {
 protected:
  Style GetStyle() const override {
    Style style = GradedResultPopup::GetStyle();
    style.intro = winType == WinType::BAD ? "" : "loop";
    style.loop = "";
    return style;
  }
};

// The jackpot, counted up under its animation; it closes at once, and sharing holds it open
// until the share answers. Sharing is its only button, so a guest's closes by its timer. Space
// does nothing here.
class Slot28_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins totalWinCoin, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "loop",
            .loop = "",
            .lockedFor = 1,
            .greysButtonsWhileLocked = false,
            .onSpace = SpaceAction::None,
            .holdsWhileSharing = true,
            .buttons = ButtonRule::ShareOnly};
  }
  void OnClosing() override;
};

}  // namespace lumora
