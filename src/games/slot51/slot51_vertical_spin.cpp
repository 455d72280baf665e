/*
 * Puts each active symbol of the reel into its stop state, except a scatter still in APPEAR.
 */
#include "games/slot51/slot51_vertical_spin.h"

#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"

namespace lumora {

LUMORA_COMPONENT(Slot51_VerticalSpin);

void Slot51_VerticalSpin::ShowStoppedSymbols() {
  for (int row = 0; row < m_Reel->activeSymbolCount(); ++row) {
    Symbol& symbol = m_Reel->GetSymbol(row);
    // Both conditions must hold: a scatter in another state, or another symbol in APPEAR, still
    // goes to SPIN_STOP.
    if (symbol.scatter && symbol.GetState() == SymbolState::APPEAR) continue;
    symbol.SetState(SymbolState::SPIN_STOP, GetSubIndex(SymbolState::SPIN_STOP));
  }
}

}  // namespace lumora
