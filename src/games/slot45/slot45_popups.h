#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start waits for its button and may be closed after 1.3 s; the spins added have no button,
// ignore Space and close by themselves after 4 s. Its title plays "win" once and then loops.
class Slot45_FreespinsPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "win",
            .fadeIn = 0.2f,
            .lockedFor = 1.3f,
            .buttonsShownAfter = 0.5f,
            .onSpace = CloseUnlessExtra()};
  }
};

// Share for a run that won the total bet or more, for a player who is not a guest; OK otherwise.
class Slot45_FreespinsResultPopup final : public ResultPopup {
  // Only its contents fade in; it plays no animation.
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeInAfter = 0.3f,
            .fadeIn = 1,
            .lockedFor = 1.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$"}};
  }
};

}  // namespace lumora
