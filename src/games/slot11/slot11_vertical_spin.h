#pragma once

#include "platform/templates/bound_event.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class Reel;
class Slot11;

// A reel of game 11: it lands in one move, shows the machine's mystery pair from its first
// symbols on, and tells of each moon that comes into view as it slows down.
class Slot11_VerticalSpin final : public VerticalSpin {
 public:
  using ReelStripsRewindEvent = BoundEvent<int, Reel&>;
  using JackpotSymbolTriggerEvent = BoundEvent<Symbol&>;

  void Bind(Binder& b) override;
  void Init() override;

  ReelStripsRewindEvent onReelStripRewind;  // The strip wrapped around.
  JackpotSymbolTriggerEvent onJackpotSymbol;

 private:
  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  void CreateDefaultSymbols() override;
  SymbolState IncomingState(const Symbol& symbol, SymbolState state) const override;
  void OnSymbolSwappedIn(Symbol& symbol, int dir, int neighbourStripIndex) override;

  Ref<Slot11> m_SlotMatchine;  // Of either edition; the machine that the reel belongs to.
};

}  // namespace lumora
