#pragma once

#include "slot/kit/reels/one_move_slowdown_spin.h"

namespace lumora {

// The reels of game 51 land in one move, as those of game 47 do, and a bonus pot that has just
// landed keeps its landing look as the reel comes to rest.
class Slot51_VerticalSpin final : public OneMoveSlowdownSpin {
 protected:
  void ShowStoppedSymbols() override;
};

}  // namespace lumora
