#pragma once

#include <vector>

#include "slot/engine/model/board.h"

namespace lumora {

// The paylines that can still be completed with one kind of symbol while the reels land.
class OpenPaylines {
 public:
  // Opens them all, for a new spin.
  void Reset(const PaylineList& paylines, Board board);
  // The cell holds another symbol: the lines through it are out.
  void CloseThrough(SymbolCoord cell);
  bool AnyThrough(SymbolCoord cell) const;

 private:
  bool Passes(const SharedList<int>& line, SymbolCoord cell) const;

  Board m_board;
  std::vector<SharedList<int>> m_open;
};

}  // namespace lumora
