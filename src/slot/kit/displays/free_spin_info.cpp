#include "slot/kit/displays/free_spin_info.h"

#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

void FreeSpinInfo::OnSpin(SlotMachine& machine) const {
  const BaseSlotModel& model = *machine.model;
  const bool awardsSpins = model.isFreeSpinStart.Get() || model.isExtraFreeSpinStart.Get();
  if (model.isFreeSpin.Get() && !awardsSpins) Show(machine, true);
}

void FreeSpinInfo::Show(SlotMachine& machine, bool isFreeSpin) const {
  machine.OnFreespinDisplayActive(isFreeSpin);
  ShowEither(isFreeSpin, freeSpinInfo, normalSpinInfo);
}

}  // namespace lumora
