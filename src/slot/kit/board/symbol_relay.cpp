#include "slot/kit/board/symbol_relay.h"

#include "app/framework/scenes/vesk_scene.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SymbolStateRelay);

void SymbolStateRelay::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("state", state);
}

void SymbolStateRelay::OnCreate() {
  m_symbol = GetNode().Get<Symbol>();
  if (m_symbol) m_symbol->OnChageState.Subscribe(this, &SymbolStateRelay::OnChangeState);
}

void SymbolStateRelay::OnChangeState(SymbolParam param) {
  if (param.state != state) return;
  if (!m_machine) {
    const Ref<VeskScene> scene = VeskScene::runningScene();
    if (scene) m_machine = scene->GetNode().GetInChildren<BaseSlotMachine>();
  }
  if (auto* listener = dynamic_cast<SymbolStateListener*>(m_machine.Get())) {
    listener->OnSymbolState(*m_symbol, param);
  }
}

}  // namespace lumora
