#pragma once

#include "slot/engine/model/board.h"

namespace lumora {

class ReelController;

// Draws paying lines over the reels. The machine uses the first one below it.
class IPaylines {
 public:
  virtual void Init(ReelController& reelController, const PaylineList& paylineList) = 0;
  // `length` is how many of the line's cells were hit. An unknown line draws nothing.
  virtual void Draw(int lineIndex, int length, bool clear) = 0;
  virtual void Clear() = 0;

 protected:
  ~IPaylines() = default;
};

// The cells of a payline, from the left; none for a line that the list does not have.
std::vector<SymbolCoord> CellsOfPayline(const PaylineList& paylines, int lineIndex, int reelCount);

}  // namespace lumora
