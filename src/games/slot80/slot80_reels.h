#pragma once

#include <array>

#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class BaseSlotModel;
class Slot80;

// The reels of both boards. Nine count outside free spins and eighteen in them, except on the
// spin that starts a run (only the base board stops) and until the answer of the run's last spin
// has come (both still stop). On eighteen the boards stop by turns, cell by cell.
class Slot80_ReelController final : public ReelController {
 public:
  static constexpr std::array<int, 18> _spinOrderFree{0,  9, 1,  10, 2,  11, 3,  12, 4,
                                                      13, 5, 14, 6,  15, 7,  16, 8,  17};

  // All the reels until the machine has handed over its model and itself. From a start on, until
  // the next, the reels that the start counted, which in a run that goes as it should are those
  // the state counts: an answer whose counters name another moment of the run never leaves a
  // started reel without its result and its stop, nor stops one that never started.
  int GetCount() const override;
  // The count by the free-spin state alone, whatever spins.
  int CountByState() const;
  void InitSlotInfo(BaseSlotModel& model, Slot80& slot);
  void HideFreeReel();
  void ShowFreeReel();

 protected:
  int GetReelStopSeq(int seq) const override;
  Routine StartSpinCoroutine(ReelFlags reelIndexFlag) override;
  // Each reel stops after its own delay without waiting for the one before to settle; only the
  // last counted reel, or one whose extra delay was set again by its stop, is waited for.
  Routine StopSpinCoroutine(ReelStop stop) override;

 private:
  void SetFreeReelsActive(bool active);

  Ref<BaseSlotModel> _model;
  Ref<Slot80> _slot;
  bool _isCountingFree = false;  // Of the stop under way: the order of eighteen.
  int _startedCount = 0;         // Of the last start; 0 before the first.
};

// Every reel's spin: the engine's own.
class Slot80_VerticalSpin final : public VerticalSpin {};

// A tool for placing the reels in the template; nothing calls it while the game runs.
class Slot80_ReelLayout final : public Component {
 public:
  static constexpr int TOTAL_REEL_COUNT = 18;

  void Bind(Binder& b) override;

  // Reels 0 to 8 in a grid of three columns centred on the controller, and 9 to 17 in the same
  // grid beside it, its first column `gap` + 2 reel widths to the right.
  void UpdatePositionNormal();
  // All eighteen in one grid of six columns.
  void UpdatePositionFree();

  // Where reel `i` of a grid of `columns` of `count` reels lies, from the grid's centre.
  Vec2 GridPosition(int i, int columns, int count) const;

  int columnNormal = 3;
  int columnFree = 6;
  float reelWidth = 1.5f;
  float reelHeight = 1.5f;
  float spaceX = 0.1f;
  float spaceY = 0.1f;
  float gap = 0.44f;
  Ref<ReelController> reelController;
};

}  // namespace lumora
