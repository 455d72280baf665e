#pragma once

#include <vector>

#include "slot/engine/model/shared_list.h"

namespace lumora {

// A cell as the reels see it: row 0 is the lowest visible row.
struct SymbolCoord {
  int col = 0;
  int row = 0;

  bool operator==(const SymbolCoord&) const = default;
};

// The visible cells of a game, and the two ways to number them. Both go row by row, left to right.
//
//   from the top:     "syms", pay masks, `extras`, and each column of `SpinResult::symbols`
//   from the bottom:  reel rows, hit lists, strips and the model's `paylines`
struct Board {
  int columns = 0;
  int rows = 0;

  constexpr int CellCount() const { return columns * rows; }
  constexpr bool Contains(SymbolCoord cell) const {
    return cell.col >= 0 && cell.col < columns && cell.row >= 0 && cell.row < rows;
  }

  constexpr int RowFromTop(int reelRow) const { return rows - 1 - reelRow; }
  constexpr int RowFromBottom(int serverRow) const { return rows - 1 - serverRow; }

  constexpr int ClientIndex(SymbolCoord cell) const { return cell.col + columns * cell.row; }
  constexpr int ServerIndex(SymbolCoord cell) const {
    return cell.col + columns * RowFromTop(cell.row);
  }
  constexpr SymbolCoord FromClientIndex(int index) const {
    return {index % columns, index / columns};
  }
  constexpr SymbolCoord FromServerIndex(int index) const {
    return {index % columns, RowFromBottom(index / columns)};
  }
};

// A set of cells: for each reel, its rows from the bottom.
using RowsByReel = SharedList<std::vector<int>>;

// For each payline, the client index of its cell on each reel.
using PaylineList = SharedList<SharedList<int>>;

// The cells of `rows`, reel after reel.
std::vector<SymbolCoord> CellsOf(const RowsByReel& rows);

}  // namespace lumora
