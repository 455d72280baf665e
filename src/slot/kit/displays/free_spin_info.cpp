/*
 * Chooses between the two signs from the model's spin flags or the machine's re-entry type. Each
 * path ends in `Show`, which tells the machine of the mode before it swaps the nodes and writes
 * the count.
 */
#include "slot/kit/displays/free_spin_info.h"

#include <string>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

void FreeSpinInfo::Bind(Binder& b) {
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("normalSpinInfo", normalSpinInfo);
  b.Field("freeSpinCount", freeSpinCount);
}

void FreeSpinInfo::OnSpin(SlotMachine& machine) const {
  const BaseSlotModel& model = *machine.model;
  // A spin that awards more spins within a run changes nothing here, so the counter is next
  // written on a later spin that awards none.
  const bool awardsSpins = model.isFreeSpinStart.Get() || model.isExtraFreeSpinStart.Get();
  if (model.isFreeSpin.Get() && !awardsSpins) Show(machine, true);
}

void FreeSpinInfo::OnReentry(SlotMachine& machine) const {
  if (machine.prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) Show(machine, true);
}

void FreeSpinInfo::Show(SlotMachine& machine, bool isFreeSpin) const {
  machine.OnFreespinDisplayActive(isFreeSpin);
  ShowEither(isFreeSpin, freeSpinInfo, normalSpinInfo);
  if (isFreeSpin && freeSpinCount) {
    freeSpinCount->SetText(std::to_string(machine.model->remainFreeSpins()));
  }
}

}  // namespace lumora
