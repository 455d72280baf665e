#pragma once

#include <vector>

#include "framework/popups/popup.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The start of a run, with its button, and the spins added to one, which closes by itself.
class Slot20_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int spinCount, bool isStart, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    AnnouncementPopup::Init(!isStart, spinCount, autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  // A close during the first second is refused, its button looking as it does later; the first
  // one after it fades the popup out.
  Style GetStyle() const override {
    return {
        .intro = "", .loop = "", .lockedFor = 1, .greysButtonsWhileLocked = false, .fadeOut = 0.2f};
  }
};

// The run's win fades in, and cannot be closed until it has, though its buttons look ready; a share
// is taken at once, and closes the popup when it answers. Sharing and collecting are offered
// for a win of the bet or more to a player who is not a guest; any other win, and a run without
// one whatever the bet, has OK alone.
class Slot20_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = 1,
            .lockedFor = 1,
            .greysButtonsWhileLocked = false,
            .fadeOut = 0.2f,
            .sharesWhileLocked = true,
            .buttons = ButtonRule::ShareAndCollectForAWinElseOK,
            .amountFormat = {.digits = AmountFormat::Digits::GroupedOrBlank}};
  }
};

// Pages that go round in both directions.
class Slot20_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
