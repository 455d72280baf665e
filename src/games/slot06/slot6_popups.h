#pragma once

#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The counts stay as the template has them.
class Slot6_FreespinsPopup final : public AnnouncementPopup {
 public:
 private:
  Style GetStyle() const override {
    return {.loop = m_IsExtra ? "" : "loop",
            .loopAfter = 0.233f,
            .fadeInAfter = 0.1f,
            .lockedFor = 0.1f,
            .buttonsShownAfter = 0.699f,
            .buttonsUsableAfter = 1.199f,
            .spaceAfter = 1.199f,
            .onSpace = CloseUnlessExtra(),
            .fadeOut = 0.1f};
  }
  void OnClosing() override { HideButtons(); }
};

// It is there at once, buttons and counting amount with it; only the congratulation is held unseen
// for its first tenth of a second, and only the congratulation fades as it closes.
class Slot6_FreeSpinsResultPopup final : public ResultPopup {
  static constexpr float kCongFadeOutSeconds = 0.2f;

  Style GetStyle() const override {
    return {.loopAfter = 0.233f,
            .lockedFor = 0.733f,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.1f};
  }
  void OnClosing() override { SetButtonsUsable(false); }
  Routine Outro() override {
    if (!m_Cong) co_return;
    CanvasGroup& cong = m_Cong->GetOrAdd<CanvasGroup>();
    KillTweens(cong);
    co_await FadeTo(cong, 0, kCongFadeOutSeconds);
  }
};

// As the result: only the congratulation waits a tenth of a second.
class Slot6_JackpotPopup final : public JackpotWinPopup {
  Style GetStyle() const override {
    return {.loopAfter = 0.333f,
            .lockedFor = 0.833f,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.1f};
  }
};

}  // namespace lumora
