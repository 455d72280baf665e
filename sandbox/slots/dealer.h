#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/slots/machine.h"

namespace lumora::sandbox {

class Chance;

// A cell that is left to the dealer. It pays nothing.
inline constexpr int kOpenCell = -1;

struct LinePay {
  int line = 0;
  std::vector<int> cells;
  LineBets base = 0;
  int multiplier = 1;  // That of the wilds that stand in for another symbol.
};

// The best pay of each line that has one.
std::vector<LinePay> PayLines(const Machine& machine, const Board& board);

// `board` with the cells that `top` does not leave open laid over it. `top` may be empty.
Board Overlaid(Board board, const Board& top);

struct WinRange {
  LineBets least = 0;
  LineBets most = std::numeric_limits<LineBets>::max();
};

struct BoardOrder {
  std::string mode = kNormalMode;
  Board written;  // Empty when every cell is open.
  Board overlay;  // Counts for the pays in place of what lies below it.
  // What the lines pay together. Without it the open cells add nothing to what is written.
  std::optional<WinRange> lineWin;
};

// Fills the open cells from the mode's strips, within the machine's limits. Throws
// std::runtime_error when it finds no such board.
Board DealBoard(const Machine& machine, const BoardOrder& order, Chance& chance);

}  // namespace lumora::sandbox
