/*
 * Looks up one payline's client indices and turns each into a board cell, keeping the order of the
 * list.
 */
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {

std::vector<SymbolCoord> CellsOfPayline(const PaylineList& paylines, int lineIndex, int reelCount) {
  const Board board{.columns = reelCount};
  std::vector<SymbolCoord> cells;
  for (const int index : paylines.Get(lineIndex)) cells.push_back(board.FromClientIndex(index));
  return cells;
}

}  // namespace lumora
