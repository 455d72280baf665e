#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A reel of game 33: it stops in one move along its slowdown curve, raises no nudge events, and
// nudges only when released. Its first symbols never show the strip's placeholder.
class Slot33_VerticalSpin final : public VerticalSpin {
 private:
  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  void CreateDefaultSymbols() override;
};

}  // namespace lumora
