/*
 * Passes a symbol's state on to the slot machine if a run-time cast finds it to be a
 * `SymbolStateListener`; other machines are passed over.
 */
#include "slot/kit/board/symbol_relay.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SymbolStateRelay);

void SymbolStateRelay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("state", state);
}

void SymbolStateRelay::Send(BaseSlotMachine& machine, Symbol& symbol, SymbolParam param) {
  if (auto* listener = dynamic_cast<SymbolStateListener*>(&machine)) {
    listener->OnSymbolState(symbol, param);
  }
}

}  // namespace lumora
