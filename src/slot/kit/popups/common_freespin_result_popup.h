#pragma once

#include "slot/engine/machine/run_popups.h"

namespace lumora {

// The end of a run in a game that has no result popup of its own: the run's win against the total
// bet, or that the run is over where it won nothing. A game names it as its run's result, and its
// bundle has a template of this name that extends "Popups/CommonFreespinResultPopup".
inline constexpr RunPopup kCommonFreespinResultPopup{.templateName = "CommonFreespinResultPopup"};

}  // namespace lumora
