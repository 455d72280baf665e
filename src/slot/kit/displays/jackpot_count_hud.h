#pragma once

#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

// Counts the jackpot symbols of a spin as they land (each by its `JackpotCountTrigger`), and
// lights the tier that the count wins once the machine asks: the last counter for
// `leastJackpotCount`, each counter before it for one more, none for more than the first. The
// count starts again with each spin that is not a respin.
class JackpotCountHUD : public JackpotHUD {
 public:
  int jackpotCount() const { return m_JackpotCount; }
  void AddJackpotSymbol(int count) { m_JackpotCount += count; }
  // Lights the tier of the count, once it is enough for a jackpot.
  void AppearJackpotSymbol();
  // The counter that a count wins; negative for none.
  int TierOf(int count) const;

 protected:
  void OnSpinStart() override;

  int leastJackpotCount = 5;

 private:
  int m_JackpotCount = 0;
};

// On a jackpot symbol: adds its worth to the count each time it lands. A game's trigger is this
// class under its own name.
class JackpotCountTrigger : public SymbolStateSender<JackpotCountHUD> {
 public:
  void Bind(Binder& b) override;

  int jackpotCount = 0;

 private:
  void Send(JackpotCountHUD& hud, Symbol& /*symbol*/, SymbolParam /*param*/) override {
    hud.AddJackpotSymbol(jackpotCount);
  }
};

}  // namespace lumora
