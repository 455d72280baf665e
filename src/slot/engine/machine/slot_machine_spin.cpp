// From the bet to the reels at rest.

#include "slot/engine/machine/slot_machine.h"

namespace lumora {

void SlotMachine::Spin() { Spin(SpinOptions{}); }

// Refuses in two ways: during EnterState nothing is called back, while reels that are already
// turning or a bet that cannot be paid report false. The old result is dropped before the reels
// start, so that StopReelsOnResult waits for the new answer.
void SlotMachine::Spin(SpinOptions options) {
  if (m_State == SlotState::EnterState) return;
  if (m_ReelController->IsSpin()) {
    options.onCompleteCallback(false);
    return;
  }
  model->spinResult.reset();
  // With `enableAutoPay` off, neither the check of the coins nor the payment takes place.
  if (options.enableAutoPay && !TakeBet()) {
    options.onCompleteCallback(false);
    return;
  }

  for (LandingWatcher* watcher : m_landingWatchers) watcher->OnSpinStart();
  m_ReelController->StartSpin(options.reelIndexFlag);
  OnReelsStarted(options.reelIndexFlag);
  // An answer passed in by the caller takes the same path as one from the server, without a
  // request.
  if (options.jsonData.IsNull()) {
    RequestSpin(options.developer, options.onCompleteCallback);
  } else {
    ReceiveSpinAnswer(options.jsonData, options.onCompleteCallback);
  }
}

// A spin within a run costs nothing and needs no coins. Otherwise the bet is paid here, before the
// request goes out, and false means that nothing was paid.
bool SlotMachine::TakeBet() {
  if (model->HasUnfinishedRun()) return true;
  if (!CheckCoin()) {
    MoreCoin();
    return false;
  }
  PayCoin();
  return true;
}

void SlotMachine::RequestSpin(const SpinDebug& developer, Callback<bool> onCompleteCallback) {
  const AnswerCallback onAnswer(this, [this, onCompleteCallback](const Json& answer) {
    ReceiveSpinAnswer(answer, onCompleteCallback);
  });
  // A run that goes on, or a pending respin, asks for its next step; anything else asks for a new
  // spin.
  if (model->FreeSpinsContinue() || model->respin > 0) {
    RequestSlotNext(onAnswer, developer);
  } else {
    RequestSlotSpin(onAnswer, developer);
  }
}

namespace {

// An answer whose board the reels cannot show: damage on the way, and no fault of the game's.
struct UnshownBoard {
  const char* problem = "The result of the spin names a symbol that the game does not have.";
};

}  // namespace

// Success is judged by the model, not by a return value: the answer counts only if it leaves a
// result that differs from the last one. Everything else ends below in OnSlotFailure, with the
// text that fits the case. A null answer skips the handler and gets the first text.
void SlotMachine::ReceiveSpinAnswer(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const char* problem = "The result of the spin could not be read.";
  try {
    if (!jsonData.IsNull()) SpinHandler(jsonData, onCompleteCallback);
    if (HasFreshResult()) return;
    if (model->spinResult) problem = "The server repeated the last spin.";
  } catch (const UnshownBoard& unshown) {
    // A board that cannot be shown has its own text and is not reported as an exception, unlike
    // whatever lands in the branch below.
    problem = unshown.problem;
  } catch (...) {
    ReportCurrentException();
  }
  // Without a result, the stop button cannot bring the reels to a spin that would then be paid.
  model->spinResult.reset();
  slotHandler->OnSlotFailure(problem);
}

// The strips are staged before the caller hears of success. If SetResultStrips throws, the
// callback is not reached and ReceiveSpinAnswer deals with the failure.
void SlotMachine::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) SetResultStrips();
  onCompleteCallback(parsed);
}

// A board that names a symbol the game does not have cannot be shown, nor one in a mode that has
// no strips (a damaged counter of an earlier answer can lead there): the answer fails.
void SlotMachine::SetResultStrips(const ReelStripsHelper& stripsHelper) {
  const SharedList<SharedList<int>> columns = model->spinResult.value().symbols;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    if (!stripsHelper.HasStripOf(i)) {
      throw UnshownBoard{"The result of the spin comes in a mode that the game does not have."};
    }
    // OnSpinHandler can hand back other strips than it was given, so the check comes after it and
    // looks at what will really land.
    const ReelStrips strips = OnSpinHandler(i, stripsHelper.CreateReelStrips(i, columns[i]));
    CheckLandingSymbols(strips, columns[i].size());
    m_ReelController->GetReel(i).SetReelStrips(strips);
  }
}

void SlotMachine::CheckBoardSymbols() const {
  CheckBoardSymbols([](int id) { return id; });
}

// `shownAs` maps an id from the answer to the one that is displayed, and that one has to exist in
// the game. This lets a board carry ids that are replaced before they are shown.
void SlotMachine::CheckBoardSymbols(const std::function<int(int)>& shownAs) const {
  for (const SharedList<int>& column : model->spinResult.value().symbols) {
    for (const int id : column) {
      if (!model->DefinesSymbol(shownAs(id))) throw UnshownBoard();
    }
  }
}

// Looks only at the cells that come to rest in view: with a stop index of 10 and 3 rows, at 10, 11
// and 12.
void SlotMachine::CheckLandingSymbols(const ReelStrips& strips, int rows) const {
  for (int row = 0; row < rows && row < strips.length(); ++row) {
    if (!model->DefinesSymbol(strips.GetInfo(strips.stopSymbolIndex + row).id)) {
      throw UnshownBoard();
    }
  }
}

// `m_CurrentSpinResult` is the result that the new one is compared with; an equal one counts as a
// repeat, not as an answer.
bool SlotMachine::HasFreshResult() const {
  return model->spinResult && model->spinResult != m_CurrentSpinResult;
}

Routine SlotMachine::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  // While sticky symbols are on the reels, the highlighted symbols are not hidden.
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  co_await StopReelsOnResult();
}

void SlotMachine::ClearWinDisplay() {
  HideInstantWinCoinsText();
  ClearPaylines();
  StopLoopHitSymbolsAndDrawPaylines();
}

// During free spins the box goes on showing the run's total, and during respins it does so if
// `keepWinCoinWhileRespin` is set.
void SlotMachine::ResetShownWin() {
  const RunPhase phase = Phase();
  if (!phase.IsFreeSpin() && !(keepWinCoinWhileRespin && phase.IsRespin())) OnWinSpin(0);
}

// Looks once per frame until the reels rest. The two flags make sure that a forced stop is
// announced once and that the reels are told to stop once, however many frames follow.
Routine SlotMachine::StopReelsOnResult(std::function<Routine()> beforeStop) {
  bool isForceStop = false;
  bool isStop = false;
  while (m_State == SlotState::SpinState) {
    if (!isForceStop && m_ReelController->IsForceStop()) {
      isForceStop = true;
      OnForceStopHandler();
    }
    if (!m_ReelController->IsSpin()) m_State = SlotState::EndSpinState;
    if (!isStop && HasFreshResult()) {
      isStop = true;
      if (beforeStop) {
        // Blocks StopSpin while `beforeStop` runs, so the reels cannot be stopped in the middle of
        // it. It must be cleared before the call below, which would otherwise do nothing.
        ignoreStop = true;
        co_await beforeStop();
        ignoreStop = false;
      }
      StopSpin(false);
      OnStopHandler();
    }
    co_await NextFrame();
  }
}

void SlotMachine::StopSpin(bool forceStop) { StopSpin(ReelStop{.forceStop = forceStop}); }

// One request with two meanings: while the reels turn it stops them, and in ResultState it asks to
// skip the result display. Before a result has arrived it has no effect.
void SlotMachine::StopSpin(ReelStop stop) {
  if (!model->spinResult || ignoreStop) return;
  if (m_ReelController->IsSpin()) {
    if (ignoreForceStop) stop.forceStop = false;
    m_ReelController->StopSpin(stop);
  } else if (m_State == SlotState::ResultState && resultSkipType != ResultSkipType::NONE) {
    m_IsResultSkip = true;
  }
}

void SlotMachine::OnReelSlowdownEndHandler(int /*reelIndex*/, Reel& /*reel*/) { PlayStopSFX(); }

void SlotMachine::SetBet(Coins bet, Callback<bool> onComplete) {
  const auto onAnswer = [this, onComplete](const Json& answer) {
    const bool accepted = model->ParseBetData(answer);
    // The total bet is read after parsing, so the listener gets the new value. A refused answer
    // leaves it uncalled.
    if (accepted) OnBetChange(model->totalBet.Get());
    onComplete(accepted);
  };
  RequestSlotBet(bet, {this, onAnswer});
}

bool SlotMachine::IsFirstBet() const { return model->betindex.Get() == 0; }
// Measured by `betCount`, the bets that may be chosen, not by the length of the list: with 5 of
// them, index 4 is the last.
bool SlotMachine::IsLastBet() const { return model->betindex.Get() + 1 == model->betCount; }

Coins SlotMachine::GetNextBet() const {
  const Coins current = model->lineBet.Get();
  // The current bet is the fallback if the list has no entry at that index.
  return IsLastBet() ? current : model->betList.Get(model->betindex.Get() + 1, current);
}

Coins SlotMachine::GetPrevBet() const {
  const Coins current = model->lineBet.Get();
  // A bet that is not in the list has the index -1, and leads to the first.
  return IsFirstBet() ? current
                      : model->betList.Get(std::max(model->betindex.Get() - 1, 0), current);
}

}  // namespace lumora
