#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Each fades in over 0.3 s, its frame 0.1 s later; the start button comes alive after that.
class Slot49_FreespinPopup final : public AnnouncementPopup {
  Style GetStyle() const override {
    return {.fadeIn = 0.3f,
            .lockedFor = 0.6f,
            .buttonsShownAfter = 0.4f,
            .buttonEntrance = Entrance::FadeIn,
            .onSpace = SpaceAction::Close};
  }
};

class Slot49_FreespinExtraPopup final : public AnnouncementPopup {
  Style GetStyle() const override { return {.fadeIn = 0.3f, .onSpace = SpaceAction::None}; }
};

class Slot49_FreespinResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.fadeIn = 0.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .amountFormat = {.prefix = "$"}};
  }
};

// Counts the jackpot up from 0 over the time the machine gives, 0 for at once.
class Slot49_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(Coins winCoin, Coins totalBet, float jackpotDuration, float autoCloseDelay,
            Callback<> onSkipCallback, CloseCallback onCloseCallback);

 protected:
  Style GetStyle() const override {
    return {.fadeIn = 0.3f, .onSpace = SpaceAction::Share, .amountFormat = {.prefix = "$"}};
  }

 private:
  Callback<> _onSkip;  // Kept, though nothing calls it.
};

}  // namespace lumora
