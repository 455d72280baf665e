/*
 * Runs a spin's win display as timed steps that a forced stop can cut short.
 * `PrepareSkipHitAllSymbols` opens a display by noting its start and timing and clearing the last
 * skip; `CountUpWin` starts the counters and keeps their targets; `HoldStep` waits;
 * `DoSkipHitAllSymbols` closes the step and completes counters still under way. `StopSpin` records
 * the skip in `m_IsStepSkip`, which the waits here read. The start time, the timing and the two
 * kept amounts are shared by these steps, so a display has to be prepared before the others are
 * used.
 */
#include "slot/app/machines/step_skip_slot_machine.h"

#include <algorithm>
#include <optional>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines.h"

namespace lumora {

void StepSkipSlotMachine::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("m_bUseWinSkip", m_bUseWinSkip);
  b.Field("paylines_all", paylines_all);
}

void StepSkipSlotMachine::OnSlotMachineEnter() {
  SlotMachine::OnSlotMachineEnter();
  if (paylines_all) paylines_all->Init(*m_ReelController, model->paylines);
}

void StepSkipSlotMachine::DrawPaylinesAll() {
  if (paylines_all && model->spinResult) {
    for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
      paylines_all->Draw(pay.line, pay.length, /*clear=*/false);
    }
    // Reached only with a second drawer and a spin result; without either, the standard drawer
    // still runs, whatever `m_allLinesDrawer` says.
    if (m_allLinesDrawer == AllLinesDrawer::InsteadOfStandard) return;
  }
  SlotMachine::DrawPaylinesAll();
}

void StepSkipSlotMachine::ClearPaylines() {
  if (paylines_all) paylines_all->Clear();
  SlotMachine::ClearPaylines();
}

void StepSkipSlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines() {
  if (!m_resetsSymbolsAfterBigWinReplay) {
    SlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines();
    return;
  }
  if (!m_BigwinHitSymbolsAndDrawPaylinesCoroutine.IsRunning()) return;
  SlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(true);
}

void StepSkipSlotMachine::StopSpin(bool forceStop) {
  // Overwritten by each stop, so a later stop that is not forced takes back an earlier skip. It is
  // set first, so that the engine's stop already runs with the new value.
  m_IsStepSkip = forceStop;
  SlotMachine::StopSpin(forceStop);
}

WinDisplay StepSkipSlotMachine::WinDisplayFor(const SpinResult& result) {
  return IsBigWin(WinOf(result)) ? m_onBigWin : WinDisplay::Full;
}

WinTiming StepSkipSlotMachine::WinTimingFor() const {
  return {
      .countUp = winDurationTime, .hold = winDurationTime + winDelayTime, .sound = winDurationTime};
}

// With the jackpot's coins the spin's own amount is its win (before the multipliers where they
// follow) and its jackpot. A run's total holds both already: the box shows what the run had won
// before this spin, and this spin's amount.
WinAmounts StepSkipSlotMachine::WinAmountsOf(const SpinResult& result) const {
  if (!m_addsJackpotCoin) return SlotMachine::WinAmountsOf(result);
  // With a win of 300 that was 100 before its multiplier, and a jackpot of 50, `instant` is 150
  // and `ownShare` 350. A run total of 1350 then gives 1000 from earlier spins plus 150, so the
  // box shows 1150.
  const bool multiplied = multiplyType != ResultMultiplyAnimationType::NONE;
  const Coins win = WinOf(result);
  Coins instant = win;
  if (multiplied) {
    instant = winCoinsType == ResultWincoinsType::ALL ? result.totalOriWinCoin
                                                      : result.totalOriWinCoinExceptNotExistLine;
  }
  instant += result.totalJackpotCoin;
  const Coins ownShare = (multiplied ? win : result.totalWinCoin) + result.totalJackpotCoin;
  const std::optional<Coins> runTotal = RunTotal();
  return {instant, runTotal ? CoinsLessPlus(*runTotal, ownShare, instant) : instant};
}

Routine StepSkipSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  // Comes before the early exits, so that even a result without a display drops the old skip and
  // the old amounts.
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const WinDisplay display = WinDisplayFor(spinData);
  if (display == WinDisplay::HitsOnly) {
    MarkHits(spinData);
    co_return;
  }

  const bool hasHits = ShowHits(spinData);
  if (display == WinDisplay::Full) CountUpWin(WinAmountsOf(spinData));
  // Without hits there is no wait, so the step ends right after the counters start, and with
  // `m_bUseWinSkip` on they jump straight to their amounts.
  if (hasHits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

Routine StepSkipSlotMachine::PlayWinSFXCoroutine() {
  PlayWinSFX();
  co_await Inline(HoldStep(m_WinTiming.sound));
  StopWinSFX();
  PlayWinStopSFX();
}

bool StepSkipSlotMachine::IsWinDisplaySkipped(float elapsed) const {
  // A skip that comes too early is not lost, as the flags stay set: with a least time of 0.33, a
  // stop at 0.1 s takes effect at 0.33 s. `m_bUseWinSkip` governs only the step skip;
  // `m_IsResultSkip` counts without it.
  return elapsed >= m_leastWinDisplayTime && (m_IsResultSkip || (m_bUseWinSkip && m_IsStepSkip));
}

void StepSkipSlotMachine::PrepareSkipHitAllSymbols() {
  m_WinStartT = Clock::Time();
  m_WinTiming = WinTimingFor();
  m_IsStepSkip = false;
  // Zero tells `DoSkipHitAllSymbols` that there is no counter to complete.
  m_SpinWinCoin = 0;
  m_EarnCoin = 0;
}

void StepSkipSlotMachine::CountUpWin(WinAmounts amounts, WinShowing showing) {
  const WinAmounts counting = ShowWinAmounts(amounts, m_WinTiming.countUp, showing);
  // Keeps what `ShowWinAmounts` returned rather than what was passed in, and a skip completes to
  // these.
  m_SpinWinCoin = counting.shown;
  m_EarnCoin = counting.instant;
  OnWinCounting(counting);
}

Routine StepSkipSlotMachine::HoldStep(float seconds) {
  return HoldWinDisplay(std::max(seconds, m_leastWinDisplayTime));
}

void StepSkipSlotMachine::DoSkipHitAllSymbols() {
  m_IsStepSkip = false;
  // The time runs from `PrepareSkipHitAllSymbols`. With a count-up of 1 s, a step ended at 0.4 s
  // sets the counters again with a duration of 0; one ended at 1.2 s leaves them alone. The skip
  // flag is cleared in both cases, so it does not carry over into the next step.
  if (!m_bUseWinSkip || Clock::Time() - m_WinStartT >= m_WinTiming.countUp) return;
  if (m_EarnCoin != 0) ShowInstantWinCoins(m_EarnCoin, 0);
  if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, 0);
}

Routine StepSkipSlotMachine::HoldCountUpStep(float seconds, bool isLast, bool stopSoundIfCut) {
  co_await Inline(HoldStep(seconds));
  // With a count-up of 1 s and `seconds` of 2, a last step skipped at 0.5 s is cut short: the
  // amounts complete, the stop sound plays if asked for, and the loop below waits until 2 s
  // without looking at the skip flags.
  const bool cutShort = Clock::Time() - m_WinStartT < m_WinTiming.countUp;
  DoSkipHitAllSymbols();
  if (!isLast) co_return;
  if (stopSoundIfCut && cutShort) PlayWinStopSFX();
  while (Clock::Time() - m_WinStartT < seconds) co_await NextFrame();
}

Coins StepSkipSlotMachine::ShownInBox(const SpinResult& result, Coins coins) const {
  // In a run that stands at 1000 with 300 from this spin, `coins` of 200 gives 900.
  return model->isFreeSpin.Get()
             ? CoinsLessPlus(model->totalFreespinWinCoin.Get(), result.totalEarnCoin, coins)
             : coins;
}

Routine StepSkipSlotMachine::ShowLineWinBeforeJackpot(SpinResult result, Coins jackpotCoins,
                                                      float hold, bool replayBehindBigWin) {
  // A jackpot equal to or above the total leaves no line win, so `line` below is above zero.
  if (!model->spinResult || !result.hitReelIndexList || jackpotCoins >= result.totalWinCoin) {
    co_return;
  }
  const Coins line = result.totalWinCoin - jackpotCoins;
  const Coins shown = ShownInBox(result, line);
  HitSymbols(result.hitReelIndexList, /*showHighlightSymbols=*/true);

  if (IsBigWin(line)) {
    // The popup counts in the box too, which must not give the jackpot away yet.
    const Coins runTotal = model->totalFreespinWinCoin.Get();
    // The run's total is swapped only while the popup is open and put back once it has closed.
    // With a total of 1000 that includes a jackpot of 400, the popup counts on 600.
    model->totalFreespinWinCoin.Set(shown);
    if (replayBehindBigWin) StartBigWinLoop();
    co_await OpenBigwinPopup(line);
    if (replayBehindBigWin) StopBigwinLoopHitSymbolsAndDrawPaylines();
    model->totalFreespinWinCoin.Set(runTotal);
    co_return;
  }
  PrepareSkipHitAllSymbols();
  // Named with its class to pass over overrides: the one in `VeskSlotMachine` can keep silent when
  // the whole spin is a big win, though the line win shown here is not one.
  SlotMachine::PlayWinAndStopSFXSequence();
  m_EarnCoin = line;
  ShowInstantWinCoins(line, m_WinTiming.countUp);
  m_SpinWinCoin = shown;
  OnWinSpin(shown, m_WinTiming.countUp);
  co_await Inline(HoldStep(hold));
  DoSkipHitAllSymbols();
}

Routine StepSkipSlotMachine::WaitUnlessStepSkipped(float seconds) {
  // Leaves the flag set, so one forced stop also passes over the waits of this kind that follow,
  // until something clears it.
  for (float elapsed = 0; elapsed < seconds && !m_IsStepSkip; elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

Routine StepSkipSlotMachine::SkippableWait(float least, float seconds, WaitEnds ends) {
  const double start = Clock::Time();
  // Part of `seconds`, not added to it: 0.5 and 2 leave at most 1.5 s that can be skipped. A flag
  // set during this part and still set ends the wait right after it.
  if (least > 0) co_await Seconds(least);
  const auto ended = [&] {
    return (ends.resultSkip && m_IsResultSkip) || (ends.stepSkip && m_IsStepSkip) ||
           (ends.winSkip && m_bUseWinSkip && m_IsStepSkip);
  };
  while (Clock::Time() - start < seconds && !ended()) co_await NextFrame();
}

Routine StepSkipSlotMachine::ReplayBehindBigWinPopup(Coins win, float holdAfter) {
  StartBigWinLoop();
  co_await OpenBigwinPopup(win);
  if (holdAfter > 0) co_await Seconds(holdAfter);
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

}  // namespace lumora
