#pragma once

#include "slot/kit/reels/one_move_slowdown_spin.h"

namespace lumora {

// The reels of game 49 land in one move, as those of game 47 do.
class Slot49_VerticalSpin final : public OneMoveSlowdownSpin {};

}  // namespace lumora
