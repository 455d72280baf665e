#pragma once

#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The popups open with their template's opening and then stay at rest.

// The free spins begin: its art alone, with no button of its own, closed by its timer. Space does
// nothing.
class Slot87_FreeGamePopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override { return {.loop = "", .onSpace = SpaceAction::None}; }
};

// Spins added to the run, by their count; it closes by itself. Space does nothing.
class Slot87_ExtraPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override { return {.loop = "", .onSpace = SpaceAction::None}; }
};

// The run's win with its thousands: collect, and share for a signed-in player whose win reached
// the total bet. Space shares, or closes where sharing is not offered; while a share is under way
// neither button can be pressed.
class Slot87_FreeGameResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override {
    return {.loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .holdsWhileSharing = true,
            .buttonsOffWhileSharing = true,
            .buttons = ButtonRule::CollectAndShareByBet};
  }
};

}  // namespace lumora
