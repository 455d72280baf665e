#pragma once

#include "platform/routines/routine.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

// Holds a machine's spins back while its intro plays: closed from `Hold` until the intro's length
// has passed (or `Open`). Which forms of `Spin` it holds is the game's to say, and each form that
// it holds asks the gate first, so that no overload slips past it:
//
//   void Slot102::Spin(SpinOptions options) {
//     if (m_intro.Holds(options)) return;  // Dropped, and no callback.
//     VeskSlotMachine::Spin(std::move(options));
//   }
//
// A spin that carries its answer (the answer to a choice) is never held. While the gate is closed
// the machine looks idle to the slot screen, and a tap on the spin button does nothing; a game
// that would rather stay in its enter state until then waits there:
//
//   Routine SlotNN::EnterState() {
//     co_await m_intro.UntilOpen();
//     co_await Inline(VeskSlotMachine::EnterState());
//   }
class IntroGate {
 public:
  enum class Holding {
    NoArgumentSpins,     // `Spin()` alone: the space key and the idle state's own spins.
    SpinsWithoutAnswer,  // Those and the spin button's: every spin that asks the server.
  };

  IntroGate() = default;
  explicit IntroGate(Holding holding) : holding(holding) {}
  IntroGate(const IntroGate&) = delete;
  IntroGate& operator=(const IntroGate&) = delete;

  Holding holding = Holding::SpinsWithoutAnswer;

  // Closes the gate and opens it `seconds` later, by a routine of `owner`'s. A gate that its owner
  // loses before then stays closed, as the owner's intro does.
  void Hold(Object& owner, float seconds);
  // The same for as long as `intro` runs.
  void HoldWhile(Object& owner, Routine intro);
  // Opens it at once, such as for a run that re-entry resumes.
  void Open();

  bool IsOpen() const { return m_open; }
  // Whether a spin of the no-argument form is dropped.
  bool HoldsPlainSpin() const { return !m_open; }
  // Whether a spin of the options form is dropped.
  bool Holds(const SpinOptions& options) const;
  // Waits until the gate is open, at once when it is.
  Routine UntilOpen() const;

 private:
  bool m_open = true;
  RoutineHandle m_timer;
};

}  // namespace lumora
