#include "slot/app/machines/vesk_slot_machine.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(VeskSlotMachine);

Routine VeskSlotMachine::ResultState() {
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();
  StartBigWin(result);
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  co_await Inline(SettleResult(result));
}

void VeskSlotMachine::WeighWin(Coins win) {
  bigWinCoroutine.reset();
  _isBigwin = IsBigWin(win);
}

void VeskSlotMachine::StartBigWin(Coins win) {
  WeighWin(win);
  if (_isBigwin) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
}

Routine VeskSlotMachine::AwaitBigWin() {
  if (!bigWinCoroutine) co_return;
  StartLoopHitSymbolsAndDrawPaylines();
  co_await *bigWinCoroutine;
}

WinDisplay VeskSlotMachine::WinDisplayFor(const SpinResult& /*result*/) {
  return _isBigwin ? WinDisplay::WithoutAmounts : WinDisplay::Full;
}

void VeskSlotMachine::PlayWinAndStopSFXSequence() {
  const bool wasMultiplied = m_CurrentSpinResult && m_CurrentSpinResult->totalWinCoin !=
                                                        m_CurrentSpinResult->totalOriWinCoin;
  if (!_isBigwin || wasMultiplied) SlotMachine::PlayWinAndStopSFXSequence();
}

void VeskSlotMachine::StartLoopHitSymbolsAndDrawPaylines() {
  if (CanReplayWins()) RestartWinReplay();
}

void VeskSlotMachine::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  if (HasSavedSymbols()) StartRoutine(ShowScatterSymbolsMute());
  HideHighlightPanel();
}

Routine VeskSlotMachine::AddFreeSpins() {
  if (extraSymbolType != ResultExtraSymbolAnimationType::SCATTER) {
    co_await Inline(SlotMachine::AddFreeSpins());
    co_return;
  }
  ResetSymbols(true);
  co_await ShowScatterSymbols();
  ShowFreeSpinCounts();
  co_await OpenExtraPopup();
}

void VeskSlotMachine::DelayCall(float delay, Callback<> callback) {
  StartRoutine(CallAfterDelay(delay, std::move(callback)));
}

Routine VeskSlotMachine::CallAfterDelay(float delay, Callback<> callback) {
  co_await Seconds(delay);
  callback();
}

}  // namespace lumora
