#pragma once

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

}  // namespace lumora
