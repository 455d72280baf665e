#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/graded_result_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"

namespace lumora {

// The seconds of the popups' "start", as their templates give it.
inline constexpr float kSlot24IntroSeconds = 0.5f;
// The start button's endless pulse, as its template names it.
inline constexpr char kSlot24ButtonPulse[] = "pulse";
// The loop plays half a second before the buttons come.
inline constexpr float kSlot24ReadyAfter = kSlot24IntroSeconds + 0.5f;

// Its start button comes, pulsing, once the opening has played; closing takes the button away at
// once and fades the rest.
class Slot24_FreeSpinStartPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .lockedFor = kSlot24ReadyAfter,
            .buttonsShownAfter = kSlot24ReadyAfter,
            .onSpace = SpaceAction::None,
            .fadeOut = 0.2f,
            .hidesButtonsOnClose = true};
  }
  // Its pulse starts again from the button's own size at the next showing.
  void OnClosing() override;
};

// A run's total, counted once "start" has played, with collect, close and (but for a guest) share
// for any win; the "complete" panel with OK alone for none. Space does nothing, and a share holds
// it open until the share answers.
class Slot24_FreeSpinResultPopup final : public GradedResultPopup {
 public:
  Slot24_FreeSpinResultPopup() { showsAmountBeforeWriting = true; }
  void Bind(Binder& b) override;

 protected:
  Style GetStyle() const override {
    return {.intro = "start",
            .lockedFor = kSlot24ReadyAfter,
            .buttonsShownAfter = kSlot24ReadyAfter,
            .onSpace = SpaceAction::None,
            .countAfter = kSlot24IntroSeconds,
            .holdsWhileSharing = true,
            .buttons = ButtonRule::ShareAnyWin};
  }
  // The close button comes with collect.
  void OfferButtons(const OfferedButtons& buttons) override {
    GradedResultPopup::OfferButtons(buttons);
    OfferButton(_closeButton, buttons.collect);
  }

 private:
  Ref<Node> _closeButton;
};

// Pages that nothing of the game opens.
class Slot24_Paytable final : public PagedPaytablePopup {};

}  // namespace lumora
