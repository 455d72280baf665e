#pragma once

#include <span>

#include "app/framework/counters/jackpot_count.h"
#include "platform/base/coins.h"
#include "platform/scene/node.h"

namespace lumora {

// Gives each counter that is on screen the amount of its rank, or hides it when there is none.
inline void StartJackpotCounters(std::span<const Ref<JackpotCount>> counters,
                                 std::span<const Coins> amounts) {
  constexpr float kRise = 0.005f;
  for (size_t rank = 0; rank < counters.size(); ++rank) {
    const Ref<JackpotCount>& counter = counters[rank];
    if (!counter || !counter->GetNode().IsActiveInScene()) continue;
    if (rank < amounts.size()) {
      counter->Progress(amounts[rank], kRise);
    } else {
      counter->SetNodeActive(false);
    }
  }
}

}  // namespace lumora
