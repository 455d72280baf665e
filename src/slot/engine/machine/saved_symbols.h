#pragma once

#include <string>

#include "slot/engine/model/board.h"

namespace lumora {

class ReelController;

// Ids by reel, and by row from the bottom.
using SymbolGrid = SharedList<SharedList<int>>;

// Zeros, with room for the board and for what the reels show, which may be more.
SymbolGrid MakeSymbolGrid(const ReelController& reels, Board board);

// The symbols that started a game's run of free spins, as the device keeps them between visits: the
// visible ids, reel after reel from the bottom row up, each followed by a comma.
class SavedSymbols {
 public:
  explicit SavedSymbols(int kind);

  void Write(const ReelController& reels) const;
  // In the shape of the reels, as far as the text can be read. Absent when nothing is kept.
  SymbolGrid Read(const ReelController& reels) const;
  void Remove() const;

 private:
  std::string m_key;
};

}  // namespace lumora
