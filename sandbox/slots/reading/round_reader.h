#pragma once

#include "sandbox/slots/game.h"
#include "sandbox/slots/reading/source.h"

namespace lumora::sandbox {

// Both need the game's machine and jackpots. A round's steps take their defaults from the plain
// spin, so that is read first.
Round ReadPlainSpin(const Source& source, const Game& game);
Round ReadRound(const std::string& name, const Source& source, const Game& game);

}  // namespace lumora::sandbox
