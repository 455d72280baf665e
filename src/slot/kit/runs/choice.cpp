#include "slot/kit/runs/choice.h"

#include "platform/routines/signal.h"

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
    co_await Reply<Json>{};
  }
  co_return answer.Get();
}

void SpinAnswer(SlotMachine& machine, const Json& answer) {
  machine.Spin({.enableAutoPay = false, .jsonData = answer});
}

}  // namespace lumora
