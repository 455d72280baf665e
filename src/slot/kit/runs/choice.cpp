/*
 * Sends a player's choice to the server and spins the answer it gives, and maps a choice of three
 * to its free-spin mode. `SendChoice` comes first, and its result is handed to `SpinAnswer`.
 */
#include "slot/kit/runs/choice.h"

#include "platform/routines/signal.h"
#include "platform/templates/binder.h"

namespace lumora {

bool IsChoicePending(const SlotMachine& machine) {
  return machine.model->freeGame.Get() == BaseSlotModel::FreegameType::CHOICE;
}

Task<Json> SendChoice(Ref<SlotMachine> machine, int choice) {
  const Reply<Json> answer;
  machine->RequestSlotChoice(choice, answer.Setter<const Json&>());
  co_await answer;
  if (answer.Get().IsNull()) {
    // An answer without a spin could only be asked for again, as a paid spin.
    if (machine->slotHandler) {
      machine->slotHandler->OnSlotFailure("The answer to the choice could not be read.");
    }
    // Nothing sets this reply, so the wait does not end and the caller never reaches `SpinAnswer`
    // with a null answer.
    co_await Reply<Json>{};
  }
  co_return answer.Get();
}

void SpinAnswer(SlotMachine& machine, const Json& answer) {
  // The answer is passed in as the spin's data, with auto pay off so that no bet is taken for it.
  machine.Spin({.enableAutoPay = false, .jsonData = answer});
}

void ChoiceOfThreeRuns::Bind(Binder& b) {
  b.Field("freespinMode_9", freespinMode_9);
  b.Field("freespinMode_14", freespinMode_14);
  b.Field("freespinMode_28", freespinMode_28);
  b.Field("defaultMiniGameChoice", defaultMiniGameChoice);
  b.Field("minigameAutoCloseTime", minigameAutoCloseTime);
}

std::string ChoiceOfThreeRuns::ModeOfChoice(int choice) const {
  switch (choice) {
    case 1: return freespinMode_28;
    case 2: return freespinMode_14;
    case 3: return freespinMode_9;
    default: return {};
  }
}

}  // namespace lumora
