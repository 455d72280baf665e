#pragma once

#include "platform/base/geometry.h"
#include "slot/kit/displays/counting_on_instant_win_hud.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"

namespace lumora {

class Skeleton;

// The start of a run, with its count and button, whose "win" plays once and holds; and the spins
// that the top row adds, which close by themselves and play nothing.
class Slot32_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  // The start of a run of no spins.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    AnnouncementPopup::Init(false, 0, autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  Style GetStyle() const override {
    return {.intro = m_IsExtra ? "" : "win",
            .loop = "",
            .lockedFor = 1,
            .buttonsShownAfter = 1,
            .fadeOut = 0.2f};
  }
  // The start button goes at once; the rest fades out.
  void OnClosing() override { HideButtons(); }
};

// The run's win, graded GOOD, NORMAL or BAD. Nothing plays on its art.
class Slot32_FreeSpinsResultPopup final : public GradedResultPopup {
 protected:
  Style GetStyle() const override { return AtRest(GradedResultPopup::GetStyle()); }
};

// Pops in with a spin's win for 2 s. A multiplied win then swells and counts on to its multiplied
// amount under a burst of coins, in step with the win box.
class Slot32_InstantWinCoinHUD final : public CountingOnInstantWinHUD {
 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
