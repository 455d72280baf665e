#pragma once

#include "slot/engine/reels/reel_controller.h"

namespace lumora {

// The row of one-cell bonus reels under the main reels. Each stop of the main reels asks it to stop
// again, so a stop that finds a bonus reel at rest passes over it without a word.
class Slot12_ReelController final : public ReelController {
  Style GetStyle() const override { return {.reportSkippedReels = false}; }
};

}  // namespace lumora
