#pragma once

#include "slot/engine/symbols/symbol_state.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// The ladder of jackpots, the highest first. It counts the jackpot symbols as they land, and lights
// the tier that they have reached.
class Slot6_JackpotHUD final : public JackpotHUD {
 public:
  Slot6_JackpotHUD();

  int jackpotCount() const { return m_JackpotCount; }
  void AppearJackpotSymbol(int count);

 private:
  void OnSpinStart() override;

  int m_JackpotCount = 0;
};

// On a jackpot symbol: reports its worth to the ladder whenever it lands.
class Slot6_JackpotCountTrigger final : public SymbolStateSender<Slot6_JackpotHUD> {
 public:
  void Bind(Binder& b) override;

 private:
  void Send(Slot6_JackpotHUD& hud, Symbol& /*symbol*/, SymbolParam /*param*/) override {
    hud.AppearJackpotSymbol(jackpotCount);
  }

  int jackpotCount = 0;
};

}  // namespace lumora
