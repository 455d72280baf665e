#pragma once

#include "slot/engine/machine/slot_machine.h"

namespace lumora {

class IPaylines;

// How much of a win the win display shows.
enum class WinDisplay {
  Full,
  WithoutAmounts,  // The amounts are left to a popup that is open beside it.
  HitsOnly,        // No sound, amounts or wait either: a popup follows.
};

// The times of one win display, in seconds.
struct WinTiming {
  float countUp = 1;  // Of the counters; a skip within it completes them.
  float hold = 2;     // Of the display.
  float sound = 1;    // Of the win sound.
};

// What may end a `SkippableWait` early, once its least time has passed.
struct WaitEnds {
  bool resultSkip = false;  // `m_IsResultSkip`
  bool stepSkip = false;    // `m_IsStepSkip`
  bool winSkip = false;     // `m_IsStepSkip`, while `m_bUseWinSkip` is on
};
// Those of the win display and its sound.
inline constexpr WaitEnds kWinDisplayEnds{.resultSkip = true, .winSkip = true};

// The engine's machine with a win display that a forced stop cuts short, for every game that
// wants the step skip, whether or not it derives from `VeskSlotMachine`. The order of a result is
// still the engine's; `VeskSlotMachine` changes that too.
class StepSkipSlotMachine : public SlotMachine {
 public:
  // The least time that many games give their win display, in seconds.
  static constexpr float kBriefWinDisplay = 0.33f;

  void Bind(Binder& b) override;

  using SlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

 protected:
  // No skip ends the win display or its sound before `leastWinDisplayTime` seconds. A big win is
  // shown as `onBigWin` says, where the game's popup shows its amount.
  explicit StepSkipSlotMachine(float leastWinDisplayTime = 0,
                               WinDisplay onBigWin = WinDisplay::Full)
      : m_leastWinDisplayTime(leastWinDisplayTime), m_onBigWin(onBigWin) {}

  virtual WinDisplay WinDisplayFor(const SpinResult& result);
  // By default `winDurationTime` to count, that and `winDelayTime` to hold.
  virtual WinTiming WinTimingFor() const;
  // The engine's amounts, or where the game's constructor sets `m_addsJackpotCoin`, the spin's
  // win with the result's `totalJackpotCoin`, counted once also in a run's total.
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  bool IsWinDisplaySkipped(float elapsed) const override;

  // The steps of a win display, for a game that puts together its own.
  // Notes the start and the timing of the display, and forgets the last skip.
  virtual void PrepareSkipHitAllSymbols();
  // `ShowWinAmounts` over the count-up, keeping the amounts for a skip, then `OnWinCounting`.
  void CountUpWin(WinAmounts amounts, WinShowing showing = WinShowing::Both);
  // A game's step once the amounts of a win display have begun to count; by default none.
  virtual void OnWinCounting(const WinAmounts& /*counting*/) {}
  // `HoldWinDisplay`, for no less than the least time.
  Routine HoldStep(float seconds);
  Routine HoldStep() { return HoldStep(m_WinTiming.hold); }
  // Ends the step. Counters that are still counting jump to their amounts.
  virtual void DoSkipHitAllSymbols();
  // One step of a win that counts up in steps, such as multipliers added one at a time: held
  // like any step and then ended. The last one also waits out the rest of `seconds` from the
  // step's start, skipped or not, so that the final amounts are seen; cut short, it plays the
  // win's stop sound where asked, which the win sound cut short left out.
  Routine HoldCountUpStep(float seconds, bool isLast, bool stopSoundIfCut = false);

  // What the win box shows for `coins` of this spin: those alone, or in a run of free spins the
  // run's total with this spin's share of it replaced by them.
  Coins ShownInBox(const SpinResult& result, Coins coins) const;

  // The line win of a jackpot spin, shown before the jackpot's own routine: the cells of every
  // pay, and the win less `jackpotCoins`, in the big-win popup when that is a big win (with the
  // pays replayed behind it if asked). Nothing where the jackpot is the whole win. In a run the
  // box shows the run's total less the jackpot, also on the popup.
  Routine ShowLineWinBeforeJackpot(SpinResult result, Coins jackpotCoins, float hold,
                                   bool replayBehindBigWin);

  // For the waits of a game's own features. No wait while `m_IsStepSkip` is set.
  Routine WaitUnlessStepSkipped(float seconds);

  // Waits `seconds` from now: the first `least` of them whatever happens, then frame by frame
  // until they are over or something that `ends` names is set. A step that wants only the stops
  // made during it clears `m_IsStepSkip` as it starts.
  Routine SkippableWait(float least, float seconds, WaitEnds ends);

  // The pays replayed behind the big-win popup for `win` (from `BigWinLoopDelay` on), and
  // `holdAfter` seconds more once it has closed; then the replay stops and the lines clear.
  Routine ReplayBehindBigWinPopup(Coins win, float holdAfter = 0);

  void OnSlotMachineEnter() override;
  // Every paying line at once goes on `paylines_all` too, where the template sets one, and only
  // there where `m_allLinesDrawer` says so.
  void DrawPaylinesAll() override;
  void ClearPaylines() override;
  // With `m_resetsSymbolsAfterBigWinReplay`, the replay behind a big-win popup also leaves every
  // symbol as it was, highlight panels hidden; and a stop with no replay running does nothing.
  void StopBigwinLoopHitSymbolsAndDrawPaylines() override;

  bool m_IsStepSkip = false;  // The last stop was a forced one.
  bool m_bUseWinSkip = true;
  double m_WinStartT = 0;
  Coins m_SpinWinCoin = 0;  // What the win box is counting to.
  Coins m_EarnCoin = 0;     // What the instant win is counting to.
  WinTiming m_WinTiming;    // Of the display under way.
  bool m_addsJackpotCoin = false;

  // Where the lines that `DrawPaylinesAll` draws go when `paylines_all` is set.
  enum class AllLinesDrawer { BesideStandard, InsteadOfStandard };
  Ref<IPaylines> paylines_all;  // A second drawer, for every paying line at once.
  AllLinesDrawer m_allLinesDrawer = AllLinesDrawer::BesideStandard;
  bool m_resetsSymbolsAfterBigWinReplay = false;

 private:
  float m_leastWinDisplayTime;
  WinDisplay m_onBigWin;
};

}  // namespace lumora
