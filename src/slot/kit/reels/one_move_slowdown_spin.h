#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A reel that comes to rest in one move: the approach and the overshoot are a single move along
// the slowdown curve, with no alignment at the stop line, no stop-line event, and no symbol marked
// as appearing once the move is over. The end state then takes the overshoot back as usual.
class OneMoveSlowdownSpin : public VerticalSpin {
 protected:
  Steps GetSteps() const override { return {.landInOneMove = true}; }
  void ShowLandedSymbols() override {}
};

}  // namespace lumora
