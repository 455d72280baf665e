#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins, which waits for its button, and the spins added, which closes by
// itself. Both are locked for their first second and fade away.
class Slot25_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.lockedFor = 1, .buttonsShownAfter = 1, .fadeOut = 0.2f};
  }
};

// The run's win, with its frame at rest.
class Slot25_FreeSpinsResultPopup final : public GradedResultPopup {
 protected:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// The top tier, counted up; sharing holds it open until the share answers. Space does nothing.
// Its buttons are there from the start, as they look, and ignore taps for the first second. Its
// frame stays at rest.
class Slot25_JackpotPopup : public JackpotWinPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1,
            .greysButtonsWhileLocked = false,
            .onSpace = SpaceAction::None,
            .fadeOut = 0.2f,
            .holdsWhileSharing = true};
  }
};

// The same for MINOR, MAJOR and MEGA, with the icon of the level: the count of full reels.
class Slot25_ProgressivePopup final : public Slot25_JackpotPopup {
 public:
  using Slot25_JackpotPopup::Init;
  void Init(Coins totalWinCoin, int progressiveType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
};

}  // namespace lumora
