#pragma once

#include "slot/engine/reels/reel.h"

namespace lumora {

// Lights a symbol as it lands, for as long as it has landed on every reel that it needs so far:
// the first, and then every `step`-th.
class ReelChain {
 public:
  explicit ReelChain(int symbolID, int step = 1) : m_symbolID(symbolID), m_step(step) {}

  void Reset() { m_nextReel = 0; }
  // Sets the symbols that continue the chain to `ETC_1`, and tells whether there were any.
  bool Land(const Reel& reel);

 private:
  int m_symbolID;
  int m_step;
  int m_nextReel = 0;
};

}  // namespace lumora
