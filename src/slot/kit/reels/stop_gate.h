#pragma once

#include "platform/routines/routine.h"

namespace lumora {

class SlotMachine;

// Holds the reels spinning past the arrival of their result while something plays over them, such
// as a teaser: neither the machine's stop on the result nor a tap stops them meanwhile. The game
// asks the gate in both forms of its `StopSpin`, since overriding one hides the other:
//
//   void Slot101::StopSpin(bool forceStop) { if (m_stopGate.Admits()) Base::StopSpin(forceStop); }
//   void Slot101::StopSpin(ReelStop stop) { if (m_stopGate.Admits()) Base::StopSpin(stop); }
//
// and the teaser ends with `Release`, which stops the reels itself. A spin state that rather stops
// them on its own once the gate opens waits for `UntilOpen` before its stop.
class StopGate {
 public:
  void Hold() { m_held = true; }
  bool IsHeld() const { return m_held; }
  bool Admits() const { return !m_held; }
  // Opens the gate; a machine that is still in its spin state then stops its reels, unforced.
  void Release(SlotMachine& machine);
  // Opens the gate and stops nothing, as when the spin that was held is over.
  void Open() { m_held = false; }
  Wait UntilOpen() const;

 private:
  bool m_held = false;
};

}  // namespace lumora
