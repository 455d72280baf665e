#pragma once

#include <optional>

#include "slot/engine/machine/saved_symbols.h"
#include "slot/engine/machine/slot_machine.h"

// A run of free spins keeps the board that started it, for the run's end to put back. A bonus that
// starts inside the run keeps its own board in the same place and puts it back as it ends;
// meanwhile the run's board waits aside, and is kept again for the run's end once the bonus is
// over.
//
//   class Slot76 : public SetsRunBoardAside<VeskSlotMachine> { ... };
//   // As the bonus starts, in place of `SaveSymbols`:
//   SaveBonusBoard();
//   // As it ends, once `LoadSymbols` has put its board back:
//   KeepRunBoardAgain();
namespace lumora {

template <class Machine>
class SetsRunBoardAside : public Machine {
 protected:
  void SaveBonusBoard() {
    SetRunBoardAside();
    this->SaveSymbols();
  }

  // The device no longer holds the run's board once the bonus has put its own back, so only this
  // visit puts it back at the run's end.
  void KeepRunBoardAgain() {
    if (!m_runBoard) return;
    this->m_SaveSymbolIdList = m_runBoard->ids;
    this->m_SaveStickySymbolIdList = m_runBoard->stickyIds;
    m_runBoard.reset();
  }

 private:
  struct KeptBoard {
    SymbolGrid ids, stickyIds;
  };

  // The run keeps its board in memory and, for a later visit, on the device, where alone it is
  // after a restart.
  void SetRunBoardAside() {
    m_runBoard.reset();
    if (!this->model->isFreeSpin.Get() || !this->saveBeforeFreespinSymbols) return;
    KeptBoard board{.ids = this->m_SaveSymbolIdList, .stickyIds = this->m_SaveStickySymbolIdList};
    if (!board.ids) {
      board.ids = SavedSymbols(this->model->kind()).Read(*this->m_ReelController);
      board.stickyIds = MakeSymbolGrid(*this->m_ReelController, this->model->board());
    }
    if (board.ids) m_runBoard = board;
  }

  std::optional<KeptBoard> m_runBoard;
};

}  // namespace lumora
