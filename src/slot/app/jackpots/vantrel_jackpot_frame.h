#pragma once

#include "platform/scene/component.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

class Sprite;
class Symbol;

// Frames the jackpot symbol on its node by the symbol's value: 1 is grand, 4 major and 8 minor.
// In the state of a won jackpot the frame goes, and the symbol rises above its neighbours.
class VantrelJackpotFrame : public Component {
 public:
  void Bind(Binder& b) override;

  Ref<Sprite> normalTarget;  // Optional.
  int order = 4;             // What `normalTarget` is raised to.
  SymbolState jackpotWinState = SymbolState::JACKPOT;
  bool frameOn = false;

 protected:
  void OnCreate() override;
  void OnDeactivate() override { ClearFrame(); }

 private:
  void ClearFrame();
  void OnValueChanged(int value);
  void OnStateChanged(SymbolParam param);

  Ref<Sprite> m_Grand;
  Ref<Sprite> m_Major;
  Ref<Sprite> m_Minor;

  Ref<Sprite> m_jackpot;
  Ref<Symbol> m_Symbol;
  SymbolState m_oldState = SymbolState::NORMAL;
  int m_oldOrder = 0;
};

}  // namespace lumora
