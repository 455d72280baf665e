#pragma once

#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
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
    return {.intro = "",
            .loop = "",
            .lockedFor = 1.0f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share};
  }
  // Only the view that is shown, of the win or of none, fades in; the frame and the buttons are
  // there at once.
  Routine Opening() override {
    const Ref<Node>& view = m_Comp->IsActiveSelf() ? m_Comp : m_Cong;
    CanvasGroup& group = view->GetOrAdd<CanvasGroup>();
    KillTweens(group);
    group.SetAlpha(0);
    FadeTo(group, 1, 1.0f).Delay(0.5f);
    return ResultPopup::Opening();
  }
};

}  // namespace lumora
