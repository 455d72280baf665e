#pragma once

#include "slot/engine/machine/run_popups.h"

namespace lumora {

// The end of a run in a game that has no result popup of its own: the run's win against the total
// bet, or that the run is over where it won nothing. A game names it as its run's result.
inline constexpr RunPopup kCommonFreespinResultPopup{
    .templateName = "Popups/CommonFreespinResultPopup", .id = "CommonFreespinResultPopup"};

}  // namespace lumora
