#pragma once

#include "platform/scene/component.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

// What a machine implements to hear of the states that its symbols' relays pass on.
class SymbolStateListener {
 public:
  virtual void OnSymbolState(Symbol& symbol, SymbolParam param) = 0;

 protected:
  ~SymbolStateListener() = default;
};

// On a symbol's template: passes each `state` that its symbol is given (a landing, by default) to
// the slot machine running in the scene, when that machine is a `SymbolStateListener`. The machine
// is looked for again once the one it knew is gone, since pooled symbols outlive machines.
class SymbolStateRelay : public Component {
 public:
  void Bind(Binder& b) override;

  SymbolState state = SymbolState::APPEAR;

 protected:
  void OnCreate() override;

 private:
  void OnChangeState(SymbolParam param);

  Ref<Symbol> m_symbol;
  Ref<BaseSlotMachine> m_machine;
};

}  // namespace lumora
