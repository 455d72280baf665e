#pragma once

#include <vector>

#include "slot/engine/reels/reel_controller.h"

namespace lumora {

// One-cell reels stopped in the template's order, each stop taking along the next `linkedStops`
// cells of that order for as long as their indexes do not fall below its own: with an order that
// lists a board column by column, one stop starts the whole column. The cells taken along still
// wait their own delays before the order moves on past them; or, with `skipTakenAlong`, they give
// up their turn (told "OnSkip", without their extra delay), and the order goes straight on.
class LinkedStopReelController : public IndivReelController {
 public:
  void Bind(Binder& b) override;

  // The position of a reel in the stop order; the reel itself where the order lacks it.
  int StopPositionOf(int reelIndex) const;

  int linkedStops = 2;
  bool skipTakenAlong = false;

 protected:
  Routine StopSpinCoroutine(ReelStop stop) override;
  Routine StopReel(int reelIndex, ReelStop stop) override;

 private:
  std::vector<bool> m_takenAlong;  // By reel, in the stop under way.
};

}  // namespace lumora
