#pragma once

#include "slot/engine/machine/slot_machine.h"

namespace lumora {

// How much of a win the win display shows.
enum class WinDisplay {
  Full,
  WithoutAmounts,  // The amounts are left to a popup that is open beside it.
  HitsOnly,        // No sound, amounts or wait either: a popup follows.
};

// The engine's machine with a win display that a forced stop cuts short. The order of a result is
// still the engine's; `VeskSlotMachine` changes that too.
class StepSkipSlotMachine : public SlotMachine {
 public:
  // The least time that many games give their win display, in seconds.
  static constexpr float kBriefWinDisplay = 0.33f;

  void Bind(Binder& b) override;

  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

 protected:
  // No skip ends the win display or its sound before `leastWinDisplayTime` seconds.
  explicit StepSkipSlotMachine(float leastWinDisplayTime = 0)
      : m_leastWinDisplayTime(leastWinDisplayTime) {}

  virtual WinDisplay WinDisplayFor(const SpinResult& /*result*/) { return WinDisplay::Full; }
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  bool IsWinDisplaySkipped(float elapsed) const override;

  // The steps of a win display, for a game that puts together its own.
  virtual void PrepareSkipHitAllSymbols();
  // `ShowWinAmounts`, keeping the amounts for a skip.
  void CountUpWin(WinAmounts amounts);
  // `HoldWinDisplay`, for no less than the least time.
  Routine HoldStep(float seconds);
  // Ends the step. Counters that are still counting jump to their amounts.
  virtual void DoSkipHitAllSymbols();

  // For the waits of a game's own features. No wait while `m_IsStepSkip` is set.
  Routine WaitUnlessStepSkipped(float seconds);

  bool m_IsStepSkip = false;  // The last stop was a forced one.
  bool m_bUseWinSkip = true;
  double m_WinStartT = 0;
  Coins m_SpinWinCoin = 0;  // What the win box is counting to.
  Coins m_EarnCoin = 0;     // What the instant win is counting to.

 private:
  float m_leastWinDisplayTime;
};

}  // namespace lumora
