#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The counts stay as the template has them. The effect is held unseen for its first 0.05 s.
class Slot4_FreespinsPopup final : public AnnouncementPopup {
 public:
 private:
  static constexpr float kEffectShownAfter = 0.05f;

  Style GetStyle() const override {
    const float introLength = m_Skeleton->LengthOf("win");
    return {.intro = "win",
            .fadeInAfter = kEffectShownAfter,
            .lockedFor = introLength + kButtonFadeSeconds,
            .buttonsShownAfter = introLength,
            .buttonEntrance = Entrance::FadeIn,
            .onSpace = CloseUnlessExtra()};
  }
};

// Only the congratulation fades in; the frame and the buttons are there at once, at rest.
class Slot4_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1.0f,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.5f,
            .congFadeIn = 1.0f};
  }
};

}  // namespace lumora
