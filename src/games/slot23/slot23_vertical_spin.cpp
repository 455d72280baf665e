/*
 * The pending flag gates both calls: a start needs it set, and a stop gets through once it is
 * cleared, so set it before `StartExtraSpin`.
 */
#include "games/slot23/slot23_vertical_spin.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot23_VerticalSpin);

void Slot23_VerticalSpin::StartExtraSpin() {
  if (_hasExtraSpin) VerticalSpin::StartSpin();
}

void Slot23_VerticalSpin::StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop,
                                   float overTime) {
  if (_hasExtraSpin) return;
  VerticalSpin::StopSpin(nudgeIndex, nudgeImmediately, forceStop, overTime);
}

}  // namespace lumora
