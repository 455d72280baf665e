#pragma once

#include <string>

#include "platform/routines/routine.h"
#include "slot/engine/machine/slot_machine.h"

// A choice is sent to the server, whose answer is the first spin of what was chosen.
//
//   const Json answer = co_await SendChoice(this, choice);
//   SpinAnswer(*this, answer);
namespace lumora {

// The server waits for one.
bool IsChoicePending(const SlotMachine& machine);

// A request that fails, or whose answer holds no spin, never ends it: the slot scene reports that,
// and leaves the game.
Task<Json> SendChoice(Ref<SlotMachine> machine, int choice);

// Spins without taking a bet or asking the server.
void SpinAnswer(SlotMachine& machine, const Json& answer);

// A machine whose choice, left open when the player went, is offered again as the game is entered:
// its `OpenFreeGamePopup` then sends the pick and spins the answer.
//
//   class Slot101 final : public OffersPendingChoice<VeskSlotMachine> { ... };
template <class Machine>
class OffersPendingChoice : public Machine {
 protected:
  Routine EnterState() override {
    if (!IsChoicePending(*this)) {
      co_await Inline(Machine::EnterState());
      co_return;
    }
    co_await NextFrame();
    co_await this->OpenFreeGamePopup();
    if (this->m_State == SlotState::EnterState) this->m_State = SlotState::IdleState;
  }
};

// A choice of three runs of free spins, 28, 14 or 9 spins long, each played in a mode of its own;
// the machine binds these fields under their own names.
struct ChoiceOfThreeRuns {
  std::string freespinMode_9 = "freespin-9";
  std::string freespinMode_14 = "freespin-14";
  std::string freespinMode_28 = "freespin-28";
  int defaultMiniGameChoice = 2;
  float minigameAutoCloseTime = 10;

  void Bind(Binder& b);
  // Choice 1 is the run of 28, 3 that of 9; empty, which changes no mode, for a number that is no
  // choice.
  std::string ModeOfChoice(int choice) const;
  bool IsRunMode(const std::string& mode) const {
    return mode == freespinMode_9 || mode == freespinMode_14 || mode == freespinMode_28;
  }
};

}  // namespace lumora
