/*
 * Flattens a per-reel set of rows into single cells, keeping each reel's own row order.
 */
#include "slot/engine/model/board.h"

namespace lumora {

std::vector<SymbolCoord> CellsOf(const RowsByReel& rows) {
  std::vector<SymbolCoord> cells;
  for (int reel = 0; reel < rows.size(); ++reel) {
    for (const int row : rows[reel]) cells.push_back({reel, row});
  }
  return cells;
}

}  // namespace lumora
