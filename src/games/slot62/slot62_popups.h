#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"

namespace lumora {

// The start of free spins, which waits for its button, and the spins added, which close by
// themselves. Both are locked for their first second and fade out over 0.2 s, the start button
// gone as the fade begins; neither tells a count, which the free-spin display shows. Their art
// is shown at rest.
class Slot62_FreespinsPopup final : public AnnouncementPopup {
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

// GOOD, NORMAL or BAD by the run's win against the total bet. A run that won nothing counts to 0
// too. Nothing plays on its art. A share under way holds the popup until it answers.
class Slot62_FreeSpinsResultPopup : public GradedResultPopup {
 public:
  Slot62_FreeSpinsResultPopup() { hidesAmountWithoutWin = false; }

 protected:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// Pages of the paytable, paged round in both directions.
class Slot62_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
