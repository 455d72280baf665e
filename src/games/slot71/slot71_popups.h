#pragma once

#include "platform/templates/binder.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// A popup whose start plays out over `m_TimeForAppear`, after which its buttons pop in.
template <class Base>
class Slot71_AppearingPopup : public Base {
 public:
  void Bind(Binder& b) override {
    Base::Bind(b);
    b.Field("m_TimeForAppear", m_TimeForAppear);
  }

 protected:
  using Style = typename Base::Style;

  Style AppearingStyle() const {
    return {.intro = "start",
            .buttonsShownAfter = m_TimeForAppear,
            .buttonEntrance = GamePopup::Entrance::PopIn,
            .onSpace = GamePopup::SpaceAction::None};
  }

  float m_TimeForAppear = 1;
};

// The start of free spins: its lantern rises, and the start button pops in after the appear time.
class Slot71_FreespinsPopup final : public Slot71_AppearingPopup<AnnouncementPopup> {
 private:
  Style GetStyle() const override { return AppearingStyle(); }
};

// Free spins added: it closes by itself and fades out.
class Slot71_ExtraPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.intro = "start", .onSpace = SpaceAction::None, .fadeOut = 0.3f};
  }
};

// The run's total fades in halfway through the appear time and counts up from 0 as it does; close
// and, for a player who is not a guest, share pop in at its end. Space shares as the share button
// does. Its close is taken at once.
class Slot71_ResultPopup final : public Slot71_AppearingPopup<ResultPopup> {
 private:
  Style GetStyle() const override {
    Style style = AppearingStyle();
    style.onSpace = SpaceAction::Share;
    style.amountFadeInAfter = m_TimeForAppear / 2;
    style.amountFadeIn = 1;
    style.amountAfter = m_TimeForAppear / 2;
    style.buttons = ButtonRule::ShareAndCollect;
    return style;
  }
};

}  // namespace lumora
