#pragma once

#include "slot/kit/reels/respin_grid.h"

namespace lumora {

// The respin board's controller and layout of the game's own, which its template does not use:
// the board there is the engine's controller laid out by the cell board.
class Slot104_ReelController final : public RespinGridReelController {};
class Slot104_ReelLayout final : public ColumnGridLayout {};

}  // namespace lumora
