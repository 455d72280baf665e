#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of free spins: its lantern rises, and the start button pops in after the appear time.
class Slot71_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override {
    return {.intro = "start",
            .buttonsShownAfter = m_TimeForAppear,
            .buttonEntrance = Entrance::PopIn,
            .onSpace = SpaceAction::None};
  }

  float m_TimeForAppear = 1;
};

// Free spins added: it closes by itself and fades out.
class Slot71_ExtraPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.intro = "start", .onSpace = SpaceAction::None, .fadeOut = 0.3f};
  }
};

// The run's total counts up as it fades in, halfway through the appear time; close and, for a
// player who is not a guest, share pop in at its end.
class Slot71_ResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override {
    return {.intro = "start",
            .buttonsShownAfter = m_TimeForAppear,
            .buttonEntrance = Entrance::PopIn,
            .onSpace = SpaceAction::None,
            .amountFadeInAfter = m_TimeForAppear / 2,
            .amountFadeIn = 1,
            .buttons = ButtonRule::ShareAndCollect};
  }

  float m_TimeForAppear = 1;
};

}  // namespace lumora
