#pragma once

#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "slot/engine/model/spin_result.h"

// The rules of Starlit Doubloons that hold no state.
namespace lumora {

// The game's own winning cells of a result, reel by reel, rows from the bottom: the cells of every
// pay but the scatters', and on a doubled result also every double wild that the reels show, where
// a pay passes through it or not. None where no pay names a cell, and none where the double wild's
// own pay is the only one.
RowsByReel Slot84HitList(const SpinResult& result, int reelCount, int doubleWildId);

// The decoy prizes of the pick, in line bets, by a draw from 0 to `kDecoyDraws` - 1.
inline constexpr int kDecoyDraws = 1480;
Coins Slot84DecoyMultiple(int draw);

// The order in which the jackpot board reveals its emblems: the won one three times, the last
// time last, and every other at most twice; 6 to 9 entries. Empty for a type outside 0 to 3.
std::vector<int> Slot84RevealOrder(int jackpotType);

}  // namespace lumora
