#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// Keeps the symbols in the reel's plane, as a canvas needs them.
class LuckyBonusVReel : public VerticalSpin {
 protected:
  void SetPos(Symbol& symbol, float dist) override;
};

}  // namespace lumora
