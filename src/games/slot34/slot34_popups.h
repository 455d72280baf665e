#pragma once

#include "framework/counting/animated_number_count.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The shown form fades in, after 0.3 s over a second, while the rest of the popup is there at once;
// the start waits for its button and shines meanwhile, the spins added ("+ 5") close by
// themselves.
class Slot34_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr float kFormFadeInAfter = 0.3f;
  static constexpr float kFormFadeIn = 1;

 protected:
  Routine Opening() override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = m_IsExtra ? "" : "pop_ef",
            .lockedFor = 1.3f,
            .onSpace = CloseUnlessExtra(),
            .countFormat = {.prefix = "+ ", .digits = AmountFormat::Digits::Plain}};
  }
};

// Share for a run that won the total bet or more, for a player who is not a guest; OK otherwise.
// The frame and its buttons are there from the opening, at rest; only the congratulation fades in.
class Slot34_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .lockedFor = 1.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .congFadeInAfter = 0.3f,
            .congFadeIn = 1,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$"}};
  }
};

// The amount counts up as it shrinks into place; half a second in comes share, unless the player
// is a guest, who gets OK.
class Slot34_JackpotPopup final : public JackpotWinPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "pop_ef",
            .lockedFor = 0.5f,
            .buttonsShownAfter = 0.5f,
            .onSpace = SpaceAction::Share,
            .amountDropIn = {.from = 3, .to = 1, .seconds = 0.5f, .ease = Ease::OutSine},
            .buttons = ButtonRule::ShareElseOK};
  }
  // The next showing counts from nothing.
  void OnClosing() override {
    if (m_CoinsText) m_CoinsText->SetNumber(0, /*animation=*/false);
  }
};

}  // namespace lumora
