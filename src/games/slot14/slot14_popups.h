#pragma once

#include "games/slot14/slot14.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Of both result popups: the template's type is five times the size of the table's, which
// shrinks long amounts.
inline constexpr float kSlot14TypeScale = 5;

// The start popup waits for its button or Space after its opening; the extra one is left to its
// timer.
class Slot14_FreespinsPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .lockedFor = 1, .onSpace = CloseUnlessExtra()};
  }
};

// The amount drops in at three times its size, and the congratulation follows it.
class Slot14_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override;
  Routine Opening() override;
  Routine Outro() override;
};

class Slot14_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Init(Slot14::JACKPOT_TYPE type, Coins coins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override;
};

}  // namespace lumora
