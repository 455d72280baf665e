/*
 * Keeps its own list of the spin's paylines and erases from it as cells rule them out, so a closed
 * line stays out until the next `Reset`.
 */
#include "slot/kit/board/open_paylines.h"

#include <algorithm>

namespace lumora {

void OpenPaylines::Reset(const PaylineList& paylines, Board board) {
  m_board = board;
  m_open = paylines.ToVector();
}

void OpenPaylines::CloseThrough(SymbolCoord cell) {
  std::erase_if(m_open, [&](const SharedList<int>& line) { return Passes(line, cell); });
}

bool OpenPaylines::AnyThrough(SymbolCoord cell) const {
  return std::ranges::any_of(m_open,
                             [&](const SharedList<int>& line) { return Passes(line, cell); });
}

bool OpenPaylines::Passes(const SharedList<int>& line, SymbolCoord cell) const {
  // A line holds one client index per column; one without an entry for this column does not pass.
  return line.Has(cell.col) && line[cell.col] == m_board.ClientIndex(cell);
}

}  // namespace lumora
