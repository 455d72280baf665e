#pragma once

#include <string>

#include "framework/sound/sfx_player.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

// Plays a sound whenever the `Symbol` on its node is given a state, whatever the sub-index.
class SymbolSFXPlayer : public Component, public ISFXPlayer, public ClipPlay {
 public:
  void Bind(Binder& b) override;

  void SetID(std::string id) override { m_FxName = std::move(id); }
  std::string GetID() const override { return m_FxName; }

  SymbolState targetState = SymbolState::NORMAL;
  bool stopAndPlay = false;  // Cuts off what is still playing under its id.

 protected:
  void OnCreate() override;

 private:
  void OnChangeState(SymbolParam param);

  std::string m_FxName;
};

}  // namespace lumora
