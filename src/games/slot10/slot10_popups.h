#pragma once

#include "platform/animation/skeleton.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The hop of the start count and the fading of the extra count are part of the animation "intro".
// The start's count stays as the template has it; the extra form shows the spins added.
class Slot10_FreespinsPopup final : public AnnouncementPopup {
 private:
  Style GetStyle() const override {
    return {.loop = m_IsExtra ? "" : "loop",
            .fadeIn = m_IsExtra ? 0.3f * m_Skeleton->LengthOf("intro") : 0.5f,
            .lockedFor = 1.0f,
            .onSpace = CloseUnlessExtra()};
  }
};

class Slot10_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.fadeInAfter = 0.5f,
            .fadeIn = 1.0f,
            .lockedFor = 1.0f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share};
  }
};

}  // namespace lumora
