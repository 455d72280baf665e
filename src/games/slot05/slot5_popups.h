#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start form keeps the count that its template has; the extra form shows the spins added.
// Each form plays its animation once, and stays at its end.
class Slot5_FreespinsPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.intro = m_IsExtra ? "extra" : "freeSpin",
            .loop = "",
            .fadeIn = m_IsExtra ? 0.3f * m_Skeleton->LengthOf("extra") : 0.5f,
            .lockedFor = 1.0f,
            .onSpace = CloseUnlessExtra()};
  }
};

// Only the congratulation fades in; the frame and the buttons are there at once, at rest.
class Slot5_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1.0f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.5f,
            .congFadeIn = 1.0f};
  }
};

}  // namespace lumora
