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
  co_return answer.Get();
}

void SpinAnswer(SlotMachine& machine, const Json& answer) {
  machine.Spin({.enableAutoPay = false, .jsonData = answer});
}

}  // namespace lumora
