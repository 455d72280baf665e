#pragma once

#include <optional>

#include "slot/engine/model/base_slot_model.h"

namespace lumora {

// Where the spin that is starting stands in a run. The model describes that spin if its answer is
// there already, and otherwise the spin before it. So a run lies ahead if it only starts with
// this spin, and behind if it ended with the last one.
struct RunPhase {
  const BaseSlotModel& model;
  bool hasFreshResult = false;

  bool IsFreeSpin() const {
    return model.isFreeSpin.Get() !=
           (hasFreshResult ? model.isFreeSpinStart.Get() : model.isFreeSpinEnd.Get());
  }
  bool IsRespin() const {
    return model.isRespin() != (hasFreshResult ? model.isRespinStart : model.isRespinEnd);
  }

  // For a counter of the spins left, from the arguments of `SetFreespins`: spins that a fresh
  // result adds are not given away. None when the counter is to stay as it is.
  std::optional<int> FreeSpinsLeft(int cnt, int totalCnt) const {
    if (!IsFreeSpin()) return std::nullopt;
    return totalCnt - cnt - (hasFreshResult ? model.extraFreeSpins.Get() : 0);
  }
};

}  // namespace lumora
