#pragma once

#include "slot/engine/displays/highlight_panel.h"

namespace lumora {

// Dims what lies behind the sprite of its node, with a fade each way: a board behind what is laid
// on it, or the cells that are not to be tapped. It is no highlight panel of the machine's, so it
// shows only when its game asks.
class BoardDimPanel : public FadingPanel {};

}  // namespace lumora
