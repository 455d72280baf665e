#pragma once

#include "platform/base/geometry.h"
#include "slot/kit/displays/counting_on_instant_win_hud.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// The start of a run, with its button, and the spins that a run adds, which close by themselves.
class Slot13_FreespinsPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .lockedFor = 1, .buttonsShownAfter = 1, .fadeOut = 0.2f};
  }
};

// Its views are still.
class Slot13_FreeSpinsResultPopup final : public GradedResultPopup {
 public:
  Slot13_FreeSpinsResultPopup() { showsAmountBeforeWriting = true; }

 private:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// Pops in with a spin's win for 2 s. A multiplied win then counts on to its multiplied amount, in
// step with the win box, under a burst of coins.
class Slot13_InstantWinCoinHUD final : public CountingOnInstantWinHUD {
 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
