#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"

// A table in `extras` that holds a value for each cell, in the server's order (the top row first),
// and where its cells stand on the board, for the effects that go to them.
//
//   for (const TableCell& each : CellsOfTable(result.extras, model->board(), IsAbove(0))) ...
//   flights.Add(CellCentre(*m_ReelController, from), CellCentre(*m_ReelController, each.cell));
namespace lumora {

struct TableCell {
  int index = 0;     // In the server's order.
  SymbolCoord cell;  // Its row counted from the bottom, as the reels count.
  int64_t value = 0;
};

// The cells whose value `takes`, in the server's order, from entry `first` of `extras` on. A table
// that is absent or shorter than the board gives the cells that it has.
std::vector<TableCell> CellsOfTable(const Extras& extras, const Board& board,
                                    const std::function<bool(int64_t)>& takes, int first = 0);
// The value of that cell, 0 where the table has none.
int64_t TableValue(const Extras& extras, const Board& board, SymbolCoord cell, int first = 0);

inline std::function<bool(int64_t)> IsAbove(int64_t least) {
  return [least](int64_t value) { return value > least; };
}

// The centre of a visible cell in the world, where its symbol rests, whether the reel turns or not.
Vec3 CellCentre(const ReelController& reels, SymbolCoord cell);

}  // namespace lumora
