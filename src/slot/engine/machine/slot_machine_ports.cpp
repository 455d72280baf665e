// What the machine asks of the slot handler and tells the slot screen, and the popups that wait.

#include "platform/routines/signal.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

// Connects the machine to two partners: slotHandler, which takes its requests, moves coins and
// opens the common popups, and slotUiHandler, which is told what to show on screen. The first is
// used unchecked and must be set before these calls; the second may be missing, and its news is
// then dropped. Spin requests are built from the model at the moment of the call, so the model
// must be up to date by then. The popup routines turn a callback into a wait: they pass a Signal
// as the close callback and go on once it fires.
SpinRequest SlotMachine::MakeSpinRequest(const SpinDebug& developer) const {
  return {model->kind(), model->lineBet.Get(), model->paylineCount, model->activateAutoSpin.Get(),
          developer};
}

void SlotMachine::RequestSlotEnter(AnswerCallback callback) {
  slotHandler->RequestSlotEnter(model->kind(), callback);
}

// The bet is the caller's, while a spin request takes the line bet from the model.
void SlotMachine::RequestSlotBet(Coins bet, AnswerCallback callback) {
  slotHandler->RequestSlotBet(model->kind(), model->paylineCount, bet, callback);
}

void SlotMachine::RequestSlotSpin(AnswerCallback callback, const SpinDebug& developer) {
  slotHandler->RequestSlotSpin(MakeSpinRequest(developer), callback);
}

void SlotMachine::RequestSlotNext(AnswerCallback callback, const SpinDebug& developer) {
  // Tells the handler how far the run has come, which a plain spin request leaves out.
  const RunProgress progress{model->respin, model->nRespinCnt, model->freeSpinCount.Get()};
  slotHandler->RequestSlotNext(MakeSpinRequest(developer), progress, callback);
}

void SlotMachine::RequestSlotChoice(int choice, AnswerCallback callback,
                                    const SpinDebug& developer) {
  slotHandler->RequestSlotChoice(choice, MakeSpinRequest(developer), callback);
}

void SlotMachine::RequestSlotSelect(int select, AnswerCallback callback,
                                    const SpinDebug& developer) {
  slotHandler->RequestSlotSelect(select, MakeSpinRequest(developer), callback);
}

void SlotMachine::RequestSlotLeave() { slotHandler->RequestSlotLeave(); }

void SlotMachine::RequestSlotGiveUp(AnswerCallback callback) {
  slotHandler->RequestSlotGiveUp(model->kind(), model->lineBet.Get(), callback);
}

// Check and payment each read the total bet when called, so it must not change between the two.
bool SlotMachine::CheckCoin() { return slotHandler->CheckCoin(model->totalBet.Get()); }
bool SlotMachine::PayCoin() { return slotHandler->PayCoin(model->totalBet.Get()); }
void SlotMachine::EarnCoin(Coins coin) { slotHandler->EarnCoin(coin); }
void SlotMachine::MoreCoin() { slotHandler->MoreCoin(); }
void SlotMachine::Share(const std::string& value) { slotHandler->Share(value); }
void SlotMachine::OnStateChange(SlotState state) { slotHandler->OnStateChange(state); }
void SlotMachine::OnExit() { slotHandler->OnExit(); }

// The replay and the result state both ask here, each time with the total bet of that moment.
bool SlotMachine::IsBigWin(Coins winCoin) {
  return slotHandler->IsBigWin(winCoin, model->totalBet.Get());
}

// The close callback is what WinPopupCoroutine waits on: if the handler never calls it, whoever
// awaits the popup stays there.
void SlotMachine::OpenCommonBigwinPopup(Coins winCoin, Callback<> onCloseCallback) {
  slotHandler->OpenCommonBigwinPopup(winCoin, model->lineBet.Get(), model->paylineCount,
                                     onCloseCallback);
}

void SlotMachine::OpenCommonEpicwinPopup(Coins winCoin, Callback<> onCloseCallback) {
  slotHandler->OpenCommonEpicwinPopup(winCoin, model->lineBet.Get(), model->paylineCount,
                                      onCloseCallback);
}

void SlotMachine::OpenCommonJackPotPopup(Coins winCoin, Callback<> onCloseCallback) {
  slotHandler->OpenCommonJackpotPopup(winCoin, model->lineBet.Get(), model->paylineCount,
                                      onCloseCallback);
}

void SlotMachine::OpenCommonCoinUpPopup(Coins winCoin, bool sound, SoundClip bgmAudio,
                                        SoundClip winCountAudio, Callback<> onCloseCallback,
                                        std::optional<float> duration) {
  // The duration stays optional on the way through, and a missing one is left to the handler.
  slotHandler->OpenCommonCoinUpPopup(winCoin, model->lineBet.Get(), sound, bgmAudio, winCountAudio,
                                     onCloseCallback, duration);
}

void SlotMachine::OpenCommonFreespinResultPopup(Coins winCoin, Callback<> onCloseCallback) {
  slotHandler->OpenCommonFreespinResultPopup(winCoin, onCloseCallback);
}

void SlotMachine::OnFreespinDisplayActive(bool value) {
  if (slotUiHandler) slotUiHandler->OnFreespinActive(value);
}

void SlotMachine::OnFreespinProgress(int current, int total) {
  if (slotUiHandler) slotUiHandler->OnFreespinProgress(current, total);
}

void SlotMachine::OnBetActive(bool value) {
  if (slotUiHandler) slotUiHandler->OnBetActive(value);
}

void SlotMachine::OnBetChange(Coins value) {
  if (slotUiHandler) slotUiHandler->OnBetChange(value);
}

void SlotMachine::OnTopUiActive(bool value, float duration) {
  if (slotUiHandler) slotUiHandler->OnTopUiActive(value, duration);
}

void SlotMachine::OnBottomUiActive(bool value, float duration) {
  if (slotUiHandler) slotUiHandler->OnBottomUiActive(value, duration);
}

void SlotMachine::OnWinSpin(Coins value, float duration) {
  // Recorded even when there is no screen, because EndMultipliedWin compares against it to decide
  // whether the box needs a last update.
  m_shownWin = value;
  if (slotUiHandler) slotUiHandler->OnWinSpin(value, duration);
}

Routine SlotMachine::OpenBigwinPopup(Coins coins) { co_await WinPopupCoroutine(coins); }
Routine SlotMachine::OpenJackpotPopup(Coins coins) { co_await JackpotPopupCoroutine(coins); }

Routine SlotMachine::OpenCoinUpPopup(Coins coins, bool sound, SoundClip bgmAudio,
                                     SoundClip winCountAudio, std::optional<float> duration) {
  co_await CoinUpCoroutine(coins, sound, bgmAudio, winCountAudio, duration);
}

Routine SlotMachine::OpenFreespinsResultPopup(Coins coins) {
  // An empty template name selects the handler's common popup; with a name, ShowRunPopup takes
  // over.
  if (GetRunPopups().result.templateName.empty()) {
    co_await FreeSpinsResultPopupCoroutine(coins);
  } else {
    RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
    // The caller's coins replace whatever amount the facts came with.
    facts.coins = coins;
    co_await ShowRunPopup(facts);
  }
}

Routine SlotMachine::OpenFreespinsResultPopup() {
  if (GetRunPopups().result.templateName.empty()) {
    // No amount is given here, so the common popup gets the free spin total from the model.
    co_await FreeSpinsResultPopupCoroutine();
  } else {
    co_await ShowRunPopup(RunPopupKind::Result);
  }
}
// Hands back the routine itself instead of awaiting it, so the caller waits on ShowRunPopup
// directly.
Routine SlotMachine::OpenExtraPopup() { return ShowRunPopup(RunPopupKind::Extra); }
Routine SlotMachine::OpenFreeGamePopup() { return ShowRunPopup(RunPopupKind::Start); }
// Opens nothing and ends after one frame, so a caller that awaits it simply goes on.
Routine SlotMachine::OpenRespinPopup() { co_await NextFrame(); }
Routine SlotMachine::OpenBucksPopup(int /*bucks*/) { co_await NextFrame(); }

Routine SlotMachine::WinPopupCoroutine(Coins winCoins) {
  // One object ties the opening to the closing: it goes out as the callback and is awaited below.
  // The wait has to come after the opening, or the popup would never appear.
  const Signal closed;
  OpenCommonBigwinPopup(winCoins, closed);
  co_await closed;
}

Routine SlotMachine::JackpotPopupCoroutine(Coins winCoins) {
  const Signal closed;
  OpenCommonJackPotPopup(winCoins, closed);
  co_await closed;
}

Routine SlotMachine::CoinUpCoroutine(Coins winCoins, bool sound, SoundClip bgmAudio,
                                     SoundClip winCountAudio, std::optional<float> duration) {
  const Signal closed;
  OpenCommonCoinUpPopup(winCoins, sound, bgmAudio, winCountAudio, closed, duration);
  co_await closed;
}

Routine SlotMachine::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  const Signal closed;
  OpenCommonFreespinResultPopup(winCoins, closed);
  co_await closed;
}

Routine SlotMachine::FreeSpinsResultPopupCoroutine() {
  // The total is read when this routine runs, so a change to it has to be made before then.
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

}  // namespace lumora
