#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start waits for its button, the spins added close by themselves after 4 s.
class Slot42_FreespinsPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "win",
            .loop = "",
            .fadeIn = 0.2f,
            .lockedFor = 1.3f,
            .buttonsShownAfter = 0.5f,
            .onSpace = CloseUnlessExtra()};
  }
  // The count comes 0.4 s after the panel.
  Routine Opening() override;
};

// A view of its own for a run that won nothing, with OK alone; collect for any win, and share for
// the total bet or more unless a guest. The frame and its buttons are there from the opening; only
// the view of the win, or of no win, fades in; the frame stays at rest.
class Slot42_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.3f,
            .congFadeIn = 1,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$"}};
  }
};

// Share unless a guest, who collects.
class Slot42_JackpotPopup final : public JackpotWinPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "win",
            .fadeIn = 0.2f,
            .lockedFor = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareElseCollect,
            .amountFormat = {.prefix = "$"}};
  }
};

}  // namespace lumora
