#pragma once

#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"

namespace lumora {

// The start of free spins and the spins added, one popup in two looks: "FreeStart" plays, and a
// second later Space works and the start shows its button. Both fade away over 0.2 s, the start's
// button gone as soon as the close is taken.
class Slot38_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "FreeStart",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f,
            .hidesButtonsOnClose = true};
  }
};

// GOOD, NORMAL or BAD by the run's win; a won run plays "FreeCongrats".
class Slot38_FreeSpinsResultPopup final : public GradedResultPopup {
 protected:
  Style GetStyle() const override {
    Style style = GradedResultPopup::GetStyle();
    style.intro = isComp ? "" : "FreeCongrats";
    style.loop = "";
    return style;
  }
};

// Every amount counts to its new value, the first ones too.
class Slot38_JackpotHUD final : public JackpotHUD {
 public:
  Slot38_JackpotHUD() { countsFirst = true; }
};

}  // namespace lumora
