/*
 * Handles the Space key on the run's result and picks a lit wild's multiplier animation from the
 * value of its cell.
 */
#include "games/slot43/slot43_popups.h"

#include <string>

#include "app/net/user/user.h"
#include "games/slot43/slot43.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot43_FreeSpinPopup);
LUMORA_COMPONENT(Slot43_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot43_JackpotPopup);
LUMORA_COMPONENT(Slot43_JackpotHUD);
LUMORA_COMPONENT(Slot43_WildSymbolTrigger);

void Slot43_FreeSpinResultPopup::onSpaceInput() {
  if (IsLocked()) return;
  if (User::Me().IsGuest()) {
    Close();
  } else {
    ShareWin();
  }
}

void Slot43_WildSymbolTrigger::Bind(Binder& b) {
  SymbolStateSender::Bind(b);
  b.Field("Ani", Ani);
}

void Slot43_WildSymbolTrigger::Send(Slot43& machine, Symbol& symbol, SymbolParam /*param*/) {
  const int64_t value = machine.CellValueOf(symbol);
  // A cell without a value gives 0 and a transforming one a symbol id above 1024; neither names an
  // animation, while 3 plays "win3x".
  if (!Ani || value < kLeastMultiplier || value > kMostMultiplier) return;
  Ani->Play("win" + std::to_string(value) + "x");
}

}  // namespace lumora
