#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// The extra reel: the start of all reels leaves it at rest, and only `StartExtraSpin` turns it.
// While a spin of its own is pending it counts as spinning and ignores stops, so that the reels'
// stop and the spin state wait for it.
class Slot23_VerticalSpin final : public VerticalSpin {
 public:
  void StartSpin() override {}
  // The plain start, when a spin of its own is pending.
  void StartExtraSpin();
  using BaseReelSpin::StopSpin;
  void StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop, float overTime) override;
  bool isSpin() const override { return VerticalSpin::isSpin() || _hasExtraSpin; }

  bool hasExtraSpin() const { return _hasExtraSpin; }
  void setExtraSpin(bool value) { _hasExtraSpin = value; }

 private:
  bool _hasExtraSpin = false;
};

}  // namespace lumora
