#pragma once

#include "slot/kit/reels/one_move_slowdown_spin.h"
#include "slot/kit/reels/one_short_reel_acc_effect.h"

namespace lumora {

// The reels of game 47 land in one move, and anticipate only while one trigger symbol is missing.
class Slot47_VerticalSpin final : public OneMoveSlowdownSpin {};
class Slot47_ReelAccEffect final : public OneShortReelAccEffect {};

}  // namespace lumora
