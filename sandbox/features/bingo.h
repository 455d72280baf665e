#pragma once

#include <vector>

#include "sandbox/core/call.h"

namespace lumora::sandbox {

inline constexpr int kBingoMiss = -1;

struct BingoSetup {
  int stage = 1;
  int draws = 0;
  // The cells that the next draws mark, from 0 at the top left row by row; or `kBingoMiss`.
  std::vector<int> nextCells;
};

// Begins a turn of bingo, on a fresh card.
void StartBingo(Call& call, const BingoSetup& setup);

}  // namespace lumora::sandbox
