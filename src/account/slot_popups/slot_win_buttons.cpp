/*
 * Buttons that open the jackpot or the win popup with the amounts bound on them, leaving the last
 * argument empty.
 */
#include "account/slot_popups/slot_win_buttons.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SlotJackpotButton);
LUMORA_COMPONENT(SlotWinButton);

void SlotJackpotButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("win", win);
  b.Field("_lineBet", _lineBet);
  b.Field("_lines", _lines);
}

void SlotJackpotButton::ClickAction() {
  Lumora::Instance().Popup->OpenSlotJackpot(win, _lineBet, _lines, {});
}

void SlotWinButton::Bind(Binder& b) {
  SlotJackpotButton::Bind(b);
  b.Field("winType", winType);
}

// Replaces the base action without calling it, so a click opens the win popup alone, with the
// base's three fields and winType.
void SlotWinButton::ClickAction() {
  Lumora::Instance().Popup->OpenSlotWin(win, _lineBet, _lines, winType, {});
}

}  // namespace lumora
