/*
 * Reads tables that hold one value per board cell out of the flat `extras` list, and finds where a
 * cell stands in the world.
 */
#include "slot/kit/board/cell_table.h"

namespace lumora {

std::vector<TableCell> CellsOfTable(const Extras& extras, const Board& board,
                                    const std::function<bool(int64_t)>& takes, int first) {
  std::vector<TableCell> cells;
  if (!extras) return cells;
  for (int index = 0; index < board.CellCount() && first + index < extras.size(); ++index) {
    const int64_t value = extras[first + index];
    if (takes(value)) cells.push_back({index, board.FromServerIndex(index), value});
  }
  return cells;
}

int64_t TableValue(const Extras& extras, const Board& board, SymbolCoord cell, int first) {
  if (!extras || !board.Contains(cell)) return 0;
  return extras.Get(first + board.ServerIndex(cell), 0);
}

Vec3 CellCentre(const ReelController& reels, SymbolCoord cell) {
  const Reel& reel = reels.GetReel(cell.col);
  // With 3 visible symbols the middle is 1, so rows 0, 1 and 2 lie at -1, 0 and 1 symbol heights;
  // with 4 it is 1.5, between two rows.
  const float middle = static_cast<float>(reel.activeSymbolCount() - 1) / 2;
  const float y = (static_cast<float>(cell.row) - middle) * reel.symbolSize().y;
  return reel.GetNode().ToWorld({0, y, 0});
}

}  // namespace lumora
