#pragma once

#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A reel of game 46: the engine's vertical spin, but a reel that is marked lifts off in turn. It
// winds up along a straight line, waits the longer the further right it stands, and reaches its
// full spin together with the others; for the egg spin it also turns at a speed of its own. The
// template binds `onSpinState` and `onCompleteSpinState` to the spin's own events.
class Slot46_VerticalSpin final : public VerticalSpin {
 public:
  static constexpr int kDefaultNumReels = 9;
  static constexpr float kBonusReadySpinRelativePosY = 1.53f;
  static constexpr float kBonusReadySpinDuration = 0.55f;
  static constexpr float kBonusSlowdownSpinDuration = 0.5f;
  static constexpr float kBonusSpeed = 10;
  static constexpr float kStagger = 0.1f;  // Per reel, before the wind-up and after it.

  void Bind(Binder& b) override;
  void Init() override;

  // The next spin is the egg spin, or the first free spin.
  void bonusSpin(bool value) { _isBonusSpin = value; }
  void freeSpinStart(bool value) { _isFreeSpinStart = value; }

  // Once the marks have been read: sets the speed of this spin, and clears them.
  void onSpinState();
  // The spin is over: the reel's own settings come back.
  void onCompleteSpinState();
  void resetReadyTween();

  int NumReels = kDefaultNumReels;

 protected:
  Routine ReadyState() override;
  float DelayBeforeWindUp() const override;
  float DelayBeforeFullSpin() const override;

 private:
  bool IsMarked() const { return _isBonusSpin || _isFreeSpinStart; }
  void SetBonusReadyTween();

  float _ori_readySpinRelativePosY = 0;
  float _ori_readySpinDuration = 0;
  Curve _ori_readySpinCurve;
  float _ori_slowdownSpinDuration = 0;
  float _ori_speed = 0;
  bool _isBonusSpin = false;
  bool _isFreeSpinStart = false;
};

}  // namespace lumora
