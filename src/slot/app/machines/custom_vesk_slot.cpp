/*
 * Plays a spin's result as a queue of steps. PrepareData works out the amounts and waits,
 * PrepareQueue lists the steps this result needs, and ProcessQueue runs the next one. Each step
 * but the last must lead to another ProcessQueue call, directly or through the callback of a named
 * routine, or the result never ends; the last sets _endProcess, which ResultState awaits.
 * m_coroutineDic holds the named routines still running, so that one can be cut short and its
 * callback still runs.
 */
#include "slot/app/machines/custom_vesk_slot.h"

#include <algorithm>
#include <cmath>

#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines_interface.h"

namespace lumora {
namespace {

constexpr const char* kDrawEachPayline = "DrawEachPayline";
constexpr const char* kPlayNormalWinSound = "PlayNormalWinSound";
constexpr const char* kWaitPostDelay = "WaitPostDelay";

// Seconds.
constexpr float kPaylineDuration = 2;
constexpr float kPauseAfterWin = 0.25f;
constexpr float kShortPause = 0.5f;
constexpr float kLongPause = 0.8f;
constexpr float kShortestCount = 0.3f;
constexpr float kLongestCount = 12;
constexpr float kCountPerDigit = 2;

bool IsWorthShowing(const PaylineHitInfo& pay) { return pay.IsOnPayline() || pay.pay != 0; }

}  // namespace

LUMORA_COMPONENT(CustomVeskSlot);

void CustomVeskSlot::OnSlotMachineEnter() {
  InitData();
  SlotMachine::OnSlotMachineEnter();
}

void CustomVeskSlot::InitData() {
  // Drops the old result on entry during free spins, so that IdleState does not take it for one
  // already shown.
  if (model->isFreeSpin.Get()) {
    model->spinResult.reset();
    m_CurrentSpinResult.reset();
  }
  InitYeonchulData();
  ClearResultEvt();
}

void CustomVeskSlot::InitYeonchulData() {
  playWinWithTotalPayline = true;
  totalPaylineDuration = kPaylineDuration;
  eachPaylineDuration = kPaylineDuration;
}

void CustomVeskSlot::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  // Puts back what a continued run had on display: its mode, its counts and the total won so far.
  SetMode(freespinMode, /*force=*/true);
  ShowFreeSpinCounts();
  OnWinSpin(model->totalFreespinWinCoin.Get(), 0);
}

Routine CustomVeskSlot::IdleState() {
  if (model->isRespinTrigger()) {
    Spin();
  } else if (model->FreeSpinsContinue()) {
    const bool lastWasShown = model->spinResult && model->spinResult == m_CurrentSpinResult;
    // After a result that was shown, the display moves on to the spin about to start: a count of 3
    // becomes 4. Without one, as after InitData, the count is taken as it stands.
    SetFreespins(true, model->freeSpinCount.Get() + (lastWasShown ? 1 : 0), model->freeSpins.Get());
    Spin();
  } else if (model->activateAutoSpin.Get()) {
    if (CheckCoin()) {
      Spin();
    } else {
      MoreCoin();
      // Switched off, so that the next idle state does not ask for coins again.
      model->activateAutoSpin.Set(false);
    }
  }

  // Also covers a spin that was started by hand, and a state set from elsewhere; the line below
  // leaves such a state alone.
  co_await Until([this] { return m_State != SlotState::IdleState || m_ReelController->IsSpin(); });
  if (m_State == SlotState::IdleState) m_State = SlotState::SpinState;
}

Routine CustomVeskSlot::SpinState() {
  // The pays of the last result may still be looping; completing them runs their callback, which
  // clears the lines before the new spin.
  StopAllLeftCoroutines();
  co_await SlotMachine::SpinState();
}

Routine CustomVeskSlot::ResultState() {
  PrepareData();
  PrepareQueue();
  // Must come before ProcessQueue, which can reach the last step before it returns if no step has
  // to wait.
  _endProcess = false;
  ProcessQueue();
  co_await Until([this] { return _endProcess; });
  m_State = SlotState::EndResultState;
}

void CustomVeskSlot::StopSpin(ReelStop stop) {
  if (!model->spinResult || ignoreStop) return;
  if (m_ReelController->IsSpin()) {
    SlotMachine::StopSpin(stop);
  } else if (m_State == SlotState::ResultState) {
    SkipResultState();
  }
}

void CustomVeskSlot::SkipResultState() {
  // A stop after the reels have halted shortens the count of a normal win, or else the closing
  // wait. During other steps neither name is running, and the call does nothing.
  const bool isCounting = m_coroutineDic.contains(kPlayNormalWinSound);
  ForceCompleteCoroutine(isCounting ? kPlayNormalWinSound : kWaitPostDelay);
}

// ---- The queue

void CustomVeskSlot::PrepareData() {
  _spinData = MakeResultCurrent();
  const WinAmounts amounts = WinAmountsOf(_spinData);
  _oriWinCoins = amounts.instant;
  _winCoins = amounts.shown;
  _isBigwin = IsBigWin(_oriWinCoins);
  SetPostDelay();
}

// Splits the closing pause in two: _forcePostDelay is always waited out, while _postDelay can be
// cut short by SkipResultState.
void CustomVeskSlot::SetPostDelay() {
  const bool starts = model->isFreeSpinStart.Get();
  const bool ends = model->isFreeSpinEnd.Get();
  const bool isAuto = model->activateAutoSpin.Get();
  const bool changesRun = starts || ends || model->isExtraFreeSpinStart.Get();
  _forcePostDelay = _oriWinCoins != 0 && !changesRun ? kPauseAfterWin : 0;

  float pause = 0;
  if (starts) {
    pause = kShortPause;
  } else if (ends && isAuto) {
    pause = kLongPause;
  } else if (isAuto || model->isFreeSpin.Get()) {
    pause = _isBigwin ? kLongPause : kShortPause;
  }
  // A small win on auto spin has a pause of 0.5, of which 0.25 is fixed, so 0.25 is left. A win in
  // manual play has a pause of 0, and the negative rest becomes 0.
  _postDelay = std::max(pause - _forcePostDelay, 0.0f);
}

void CustomVeskSlot::PrepareQueue() {
  using enum eResultState;
  ClearResultEvt();

  if (_oriWinCoins != 0) {
    // Both payline steps go on to the next step at once, so the lines play underneath the win step
    // that follows.
    EnqueResultEvt(TOTAL_PAYLINE);
    EnqueResultEvt(EACH_PAYLINE);
    EnqueResultEvt(_spinData.jackpot == 1 ? JACKPOT_WIN : _isBigwin ? BIG_WIN : NORMAL_WIN);
  }
  // Jackpots and pays off the lines are owed even when the win display leaves them out.
  if (_spinData.totalEarnCoin != 0 && !model->isFreeSpin.Get()) EnqueResultEvt(EARN_NORMAL_COIN);

  if (model->isFreeSpinStart.Get()) {
    EnqueResultEvt(FREESPIN);
    EnqueResultEvt(FREESPIN_POPUP);
  } else if (model->isExtraFreeSpinStart.Get()) {
    EnqueResultEvt(EXTRA_FREESPIN);
    EnqueResultEvt(EXTRA_FREESPIN_POPUP);
  }
  if (model->isFreeSpinEnd.Get()) {
    EnqueResultEvt(END_FREESPIN_POPUP);
    EnqueResultEvt(END_FREESPIN);
    // Free spins earn no coins spin by spin; their total is paid here in one sum.
    EnqueResultEvt(EARN_FREESPIN_COIN);
  }
  EnqueResultEvt(FORCE_POST_DELAY);
  // Has to be the last step, since AnimatePostDelay is what sets _endProcess.
  EnqueResultEvt(POST_DELAY);
}

void CustomVeskSlot::ProcessQueue() {
  using enum eResultState;
  if (_resultStateQueue.empty()) return;
  const eResultState step = _resultStateQueue.front();
  // Removed before the step runs, because a step may call ProcessQueue again before it returns.
  _resultStateQueue.pop_front();

  switch (step) {
    case ADDITIONAL_EVENT:
      if (!_additionalEventQueue.empty()) _additionalEventQueue.pop_front();
      return ProcessQueue();
    case TOTAL_PAYLINE: return AnimateTotalPayline();
    case EACH_PAYLINE: return AnimateEachPayline();
    case NORMAL_WIN: return AnimateNormalWin();
    case BIG_WIN: return AnimateBigWin();
    case JACKPOT_WIN: return AnimateJackpotWin();
    case FREESPIN: return AnimateFreespin();
    case FREESPIN_POPUP: return AnimateFreespinPopup();
    case EXTRA_FREESPIN: return AnimateExtraFreespin();
    case EXTRA_FREESPIN_POPUP: return AnimateExtraFreespinPopup();
    case END_FREESPIN_POPUP: return AnimateEndFreespinPopup();
    case END_FREESPIN: return AnimateEndFreespin();
    case EARN_NORMAL_COIN: return AnimateEarnNormalCoin();
    case EARN_FREESPIN_COIN: return AnimateEarnFreespinCoin();
    case FORCE_POST_DELAY: return AnimateForcePostDelay();
    case POST_DELAY: return AnimatePostDelay();
  }
}

void CustomVeskSlot::EnqueAdditionalResultEvt(std::string name) {
  // The two queues advance together, with one name for each ADDITIONAL_EVENT.
  EnqueResultEvt(eResultState::ADDITIONAL_EVENT);
  _additionalEventQueue.push_back(std::move(name));
}

void CustomVeskSlot::ClearResultEvt() {
  _resultStateQueue.clear();
  _additionalEventQueue.clear();
  // Drops the entries without stopping their routines, and without an entry no callback runs.
  // SpinState therefore completes leftover routines before a new result is queued.
  m_coroutineDic.clear();
}

// ---- Named routines

void CustomVeskSlot::CallCoroutine(const std::string& name, Routine routine,
                                   Callback<> onComplete) {
  // The entry goes in before the start, so that a routine that finishes at once finds its
  // callback. A name still in use is refused and the new callback never runs, so the old routine
  // must be completed first.
  if (!m_coroutineDic.emplace(name, NamedRoutine{.onComplete = std::move(onComplete)}).second)
    return;
  const RoutineHandle started = StartRoutine(RunToCompletion(name, std::move(routine)));
  // After an immediate finish the entry is already gone, and the index operator would create it
  // anew with an empty callback.
  if (started.IsRunning()) m_coroutineDic[name].routine = started;
}

Routine CustomVeskSlot::RunToCompletion(std::string name, Routine routine) {
  co_await Inline(std::move(routine));
  OnCompleteCoroutine(name);
}

void CustomVeskSlot::OnCompleteCoroutine(const std::string& name) {
  // The entry is taken out before its callback runs, so the callback may start a routine of the
  // same name, and a second completion finds nothing.
  if (const auto entry = m_coroutineDic.extract(name)) entry.mapped().onComplete();
}

void CustomVeskSlot::ForceCompleteCoroutine(const std::string& name) {
  const auto found = m_coroutineDic.find(name);
  if (found == m_coroutineDic.end()) return;
  // Stopped first, so that the routine cannot also complete itself.
  found->second.routine.Stop();
  OnCompleteCoroutine(name);
}

void CustomVeskSlot::StopAllLeftCoroutines() {
  // Walks a copy, because each completion removes an entry and its callback may add others.
  // Routines added that way are not in the copy and keep running.
  for (const auto& [name, running] : std::map(m_coroutineDic)) ForceCompleteCoroutine(name);
}

// ---- The win

void CustomVeskSlot::AnimateTotalPayline() {
  if (const RowsByReel hits = HitCellsOf(_spinData)) {
    if (playWinWithTotalPayline) HitSymbols(hits);
    DrawPaylinesAll();
  }
  ProcessQueue();
}

void CustomVeskSlot::AnimateEachPayline() {
  // This routine repeats the pays until it is forced to complete, so the queue does not wait for
  // it.
  CallCoroutine(kDrawEachPayline, DrawEachPayline(/*waitTotalPayline=*/true),
                {this, &CustomVeskSlot::ClearPaylines});
  ProcessQueue();
}

Routine CustomVeskSlot::DrawEachPayline(bool waitTotalPayline) {
  if (!model->spinResult || model->spinResult->paylineHitDataList.empty()) co_return;
  // Held in a local, so the loop keeps its pays if the model's result is replaced during a wait.
  const SharedList<PaylineHitInfo> pays = model->spinResult->paylineHitDataList;

  if (waitTotalPayline) {
    co_await Seconds(totalPaylineDuration);
    const bool nextSpinFollows =
        model->activateAutoSpin.Get() || (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get());
    if (nextSpinFollows && !_isBigwin) {
      ResetSymbols(false);
      // With playWinWithTotalPayline set, the count of an auto or free spin lasts as long as the
      // first wait. This one covers the closing pauses, so the next spin is due before single pays
      // are drawn.
      co_await Seconds(_forcePostDelay + _postDelay);
    }
  }

  ClearPaylines();
  // With nothing worth showing the loop must not start, as it would repeat without ever waiting.
  while (std::ranges::any_of(pays, IsWorthShowing)) {
    for (const PaylineHitInfo& pay : pays) {
      if (IsWorthShowing(pay)) co_await DrawPay(pay);
    }
  }
}

Routine CustomVeskSlot::DrawPay(PaylineHitInfo pay) {
  ResetSymbols(false);
  if (m_paylines && pay.IsOnPayline()) m_paylines->Draw(pay.line, pay.length, /*clear=*/true);

  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
    HitSymbols(pay.reelPositionList, /*showHighlightSymbols=*/false);
    co_await Seconds(eachPaylineDuration);
    co_return;
  }
  // Here the cells are hit one after another, so a pay of 3 cells takes 3 times 2 seconds.
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (symbol) symbol->SetState(SymbolState::HIT);
    co_await Seconds(eachPaylineDuration);
  }
}

void CustomVeskSlot::AnimateJackpotWin() {
  CallCoroutine("OpenJackpotPopup", OpenJackpotPopup(_oriWinCoins), NextStep());
}

Routine CustomVeskSlot::OpenJackpotPopup(Coins /*coins*/) { co_await NextFrame(); }

void CustomVeskSlot::AnimateBigWin() {
  CallCoroutine("OpenBigwinPopup", OpenBigwinPopup(_oriWinCoins), NextStep());
}

void CustomVeskSlot::AnimateNormalWin() {
  const float duration = GetNormalWinDuration(_oriWinCoins);
  OnWinSpin(_winCoins, duration);
  ShowInstantWinCoins(_oriWinCoins, duration);

  // Runs whether the count ends by itself or is skipped, so it sets the final amounts with a
  // duration of 0.
  const auto endCount = [this] {
    StopWinSFX();
    PlayWinStopSFX();
    OnWinSpin(_winCoins, 0);
    ShowInstantWinCoins(_oriWinCoins, 0);
    ProcessQueue();
  };
  CallCoroutine(kPlayNormalWinSound, PlayNormalWinSound(duration), {this, endCount});
}

Routine CustomVeskSlot::PlayNormalWinSound(float duration) {
  PlayWinSFX();
  co_await Seconds(duration);
}

float CustomVeskSlot::GetNormalWinDuration(Coins winCoins) const {
  if (model->isFreeSpin.Get() || model->activateAutoSpin.Get()) {
    return totalPaylineDuration + (playWinWithTotalPayline ? 0 : eachPaylineDuration);
  }
  const Coins lineBet = model->lineBet.Get();
  // Keeps a zero bet out of the division, and a multiple of 0 out of the logarithm.
  if (lineBet == 0 || winCoins < lineBet) return kShortestCount;
  const Coins multiple = winCoins / lineBet;
  // A win of 100 line bets counts for 2 times 2, so 4 seconds. A single line bet gives 0, raised
  // to 0.3, and from a million bets on it stays at 12.
  return std::clamp(kCountPerDigit * std::log10(static_cast<float>(multiple)), kShortestCount,
                    kLongestCount);
}

void CustomVeskSlot::AnimateEarnNormalCoin() {
  EarnCoin(_spinData.totalEarnCoin);
  ProcessQueue();
}

// ---- Free spins

void CustomVeskSlot::AnimateFreespin() {
  CallCoroutine("TriggerFreespin", TriggerFreespin(), NextStep());
}

Routine CustomVeskSlot::TriggerFreespin() {
  // Saved before ShowScatterWin marks the scatters; AnimateEndFreespin restores them after the
  // run.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterWin();
}

Routine CustomVeskSlot::ShowScatterWin() {
  // The loop over the pays resets the symbols at each pay and would undo the marks set next.
  ForceCompleteCoroutine(kDrawEachPayline);
  PlayScatterWin();
  PlayScatterHitSFX();
  co_await Seconds(eachPaylineDuration);
}

void CustomVeskSlot::PlayScatterWin() { MarkScatterSymbols(); }

void CustomVeskSlot::AnimateFreespinPopup() {
  SetInfoBeforeFreespinPopup();
  // The mode changes only when the popup has closed, and before the next step starts.
  const auto onClosed = [this] {
    SetInfoAfterFreespinPopup();
    ProcessQueue();
  };
  CallCoroutine("OpenFreeGamePopup", OpenFreeGamePopup(), {this, onClosed});
}

void CustomVeskSlot::SetInfoBeforeFreespinPopup() { ShowFreeSpinCounts(); }

void CustomVeskSlot::SetInfoAfterFreespinPopup() { SetMode(freespinMode); }

void CustomVeskSlot::AnimateExtraFreespin() {
  CallCoroutine("TriggerExtraFreeSpin", TriggerExtraFreeSpin(), NextStep());
}

Routine CustomVeskSlot::TriggerExtraFreeSpin() {
  co_await ShowScatterWin();
  ShowFreeSpinCounts();
}

void CustomVeskSlot::AnimateExtraFreespinPopup() {
  CallCoroutine("OpenExtraPopup", OpenExtraPopup(), NextStep());
}

void CustomVeskSlot::AnimateEndFreespinPopup() {
  CallCoroutine("FreeSpinsResultPopupCoroutine",
                FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get()), NextStep());
}

void CustomVeskSlot::AnimateEndFreespin() {
  RemoveAllStickySymbols();
  if (saveBeforeFreespinSymbols) {
    RestoreSymbolsAfterFreeSpins();
    if (HasSavedSymbols()) {
      // The old loop would otherwise go on over the restored symbols, whose scatters are marked
      // again.
      ForceCompleteCoroutine(kDrawEachPayline);
      PlayScatterWin();
    }
  }
  SetFreespins(false, 0, 0);
  SetMode(normalMode);
  ProcessQueue();
}

void CustomVeskSlot::AnimateEarnFreespinCoin() {
  EarnCoin(model->totalFreespinWinCoin.Get());
  ProcessQueue();
}

// ---- The closing waits

void CustomVeskSlot::AnimateForcePostDelay() {
  CallCoroutine("WaitForcePostDelay", WaitForcePostDelay(), NextStep());
}

Routine CustomVeskSlot::WaitForcePostDelay() { co_await Seconds(_forcePostDelay); }

void CustomVeskSlot::AnimatePostDelay() {
  const Callback<> end(this, [this] { _endProcess = true; });
  // With no wait left the result ends within this call, and there is nothing for a stop to skip.
  if (_postDelay == 0) return end();
  CallCoroutine(kWaitPostDelay, WaitPostDelay(), end);
}

Routine CustomVeskSlot::WaitPostDelay() { co_await Seconds(_postDelay); }

}  // namespace lumora
