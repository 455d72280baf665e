#pragma once

#include <vector>

#include "slot/engine/machine/slot_machine.h"

// What a machine's reels show, sticky symbols included, by cell in the server's order.
namespace lumora::shown {

inline Symbol& SymbolOfCell(const SlotMachine& machine, int cell) {
  return *machine.reelController()->FindSymbol(machine.model->board().FromServerIndex(cell), true);
}

inline std::vector<int> Ids(const SlotMachine& machine) {
  std::vector<int> ids;
  for (int cell = 0; cell < machine.model->board().CellCount(); ++cell) {
    ids.push_back(SymbolOfCell(machine, cell).ID());
  }
  return ids;
}

inline std::vector<int> CellsIn(const SlotMachine& machine, SymbolState state) {
  std::vector<int> cells;
  for (int cell = 0; cell < machine.model->board().CellCount(); ++cell) {
    if (SymbolOfCell(machine, cell).GetState() == state) cells.push_back(cell);
  }
  return cells;
}

}  // namespace lumora::shown
