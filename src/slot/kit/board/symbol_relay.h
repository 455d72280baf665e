#pragma once

#include "app/framework/scenes/vesk_scene.h"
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
// the first `Target` under the running scene. The target is looked for again once the one it knew
// is gone, since pooled symbols outlive a visit.
template <class Target>
class SymbolStateSender : public Component {
 public:
  SymbolState state = SymbolState::APPEAR;

 protected:
  virtual void Send(Target& target, Symbol& symbol, SymbolParam param) = 0;

  void OnCreate() override {
    m_symbol = GetNode().template Get<Symbol>();
    if (m_symbol) m_symbol->OnChageState.Subscribe(this, &SymbolStateSender::OnChangeState);
  }

 private:
  void OnChangeState(SymbolParam param) {
    if (param.state != state) return;
    if (!m_target) {
      const Ref<VeskScene> scene = VeskScene::runningScene();
      if (scene) m_target = scene->GetNode().template GetInChildren<Target>();
    }
    if (m_target && m_symbol) Send(*m_target, *m_symbol, param);
  }

  Ref<Symbol> m_symbol;
  Ref<Target> m_target;
};

// The same to the slot machine, when that machine is a `SymbolStateListener`.
class SymbolStateRelay : public SymbolStateSender<BaseSlotMachine> {
 public:
  void Bind(Binder& b) override;

 protected:
  void Send(BaseSlotMachine& machine, Symbol& symbol, SymbolParam param) override;
};

}  // namespace lumora
