#pragma once

namespace lumora {

class Reel;
class ReelController;

// Follows the reels in play through each spin, once the machine is told to `Watch` it: a new spin
// starts, a reel has ended its slowdown, a reel has come to rest. The machine tells it after the
// game's own handlers of the same moments.
class LandingWatcher {
 public:
  virtual void OnSpinStart() = 0;
  virtual void OnReelLanded(const Reel& reel, bool forcedStop) = 0;
  virtual void OnReelEnded(int reelIndex, ReelController& reels) = 0;

 protected:
  ~LandingWatcher() = default;
};

}  // namespace lumora
