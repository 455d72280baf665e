#pragma once

#include "framework/popups/popup.h"

namespace lumora {

// A paytable that a game shows in place of the slot screen's. The keys treat it as they treat that
// one: Space spins and closes it, and the back key closes it instead of leaving the game.
class OwnPaytablePopup : public Popup {};

}  // namespace lumora
