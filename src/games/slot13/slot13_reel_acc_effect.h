#pragma once

#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

// A symbol meets the item of its own id before a wild meets the first one, and the effect keeps
// its own offset from the reel that it shows over.
class Slot13_ReelAccEffect final : public ReelAccEffect {
  Style GetStyle() const override {
    return {.matchRule = MatchRule::IdBeforeWild, .effectKeepsOffset = true};
  }
};

}  // namespace lumora
