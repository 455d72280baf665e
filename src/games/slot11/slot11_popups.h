#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The moon grows in over 0.5 s and the panel fades in from 1 s to 2 s; until then nothing closes
// it. The extra form has no button and is left to its timer.
class Slot11_FreespinsPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.intro = "fx",
            .loop = "",
            .fadeInAfter = 1,
            .fadeIn = 1,
            .lockedFor = 2,
            .onSpace = CloseUnlessExtra()};
  }
};

class Slot11_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "fx",
            .loop = "",
            .fadeInAfter = 1,
            .fadeIn = 1,
            .lockedFor = 2,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share};
  }
};

// Shows the won tier's background, and counts to the jackpot; its counter goes back to 0 as it
// closes.
class Slot11_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(int type, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
    ShowTier(type);
  }
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(/*MINOR*/ 3, 0, autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  Style GetStyle() const override {
    return {.intro = "fx",
            .loop = "",
            .fadeInAfter = 1,
            .fadeIn = 1,
            .lockedFor = 2,
            .onSpace = SpaceAction::Share};
  }
  void OnClosing() override {
    if (m_CoinsText) m_CoinsText->SetNumber(0, /*animation=*/true);
  }
};

}  // namespace lumora
