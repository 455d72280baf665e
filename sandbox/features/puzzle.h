#pragma once

#include <vector>

#include "sandbox/core/call.h"

// All of these need the puzzle's turn to be running; see event_schedule.h.
namespace lumora::sandbox {

// Also more than spins can save up.
void SetPuzzleChances(Call& call, int chances);
// Deals a new board of that stage, from 1.
void SetPuzzleStage(Call& call, int stage);
// The symbol of each card.
std::vector<int> PuzzleSymbols(Call& call);

}  // namespace lumora::sandbox
