#pragma once

#include <cstddef>
#include <vector>

namespace lumora::sandbox {

// One cell for each reel, from the left. Cells are counted row by row from the top left.
using Payline = std::vector<int>;

// The `count` best-looking lines of a board: straight ones first, from the middle outwards, then
// the gentle and symmetrical ones. Fewer when the board does not have that many.
std::vector<Payline> StandardPaylines(int reels, int rows, size_t count);

}  // namespace lumora::sandbox
