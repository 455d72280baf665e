/*
 * Ends a hold on the reels, or waits for its end.
 */
#include "slot/kit/reels/stop_gate.h"

#include "slot/engine/machine/slot_machine.h"

namespace lumora {

void StopGate::Release(SlotMachine& machine) {
  // Opened before the stop, which a `StopSpin` that asks `Admits` would otherwise refuse.
  m_held = false;
  if (machine.GetCurrentState() == SlotState::SpinState) machine.StopSpin(false);
}

Wait StopGate::UntilOpen() const {
  return Until([this] { return !m_held; });
}

}  // namespace lumora
