/*
 * Puts a result in its own order, with the wins shown beside the big-win popup and the coins
 * credited afterwards. `_isBigwin` decides what the display then leaves to the popup: the amounts,
 * and the sound unless a multiplier changed the win.
 */
#include "slot/app/machines/vesk_slot_machine.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(VeskSlotMachine);

Routine VeskSlotMachine::ResultState() {
  const SpinResult result = BeginResult();
  co_await Inline(ShowWinsBesideBigWin(result));
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

void VeskSlotMachine::ReportTwoStageWin(const TwoStageWin& amounts) {
  m_SpinWinCoin = amounts.first.shown;
  OnWinSpin(m_SpinWinCoin);
  m_EarnCoin = amounts.first.instant;
  // `second` is copied into the callback, since `amounts` is only a reference and the call comes
  // later. Until then the kept amounts are those of the first stage, so a skip in between
  // completes to these.
  DelayCall(kSecondStageDelay, {this, [this, second = amounts.second] {
                                  m_SpinWinCoin = second.shown;
                                  OnWinSpin(m_SpinWinCoin, kSecondStageCount);
                                  m_EarnCoin = second.instant;
                                }});
}

WinDisplay VeskSlotMachine::WinDisplayFor(const SpinResult& /*result*/) {
  return _isBigwin ? WinDisplay::WithoutAmounts : WinDisplay::Full;
}

void VeskSlotMachine::PlayWinAndStopSFXSequence() {
  // A win of 300 that was 100 counts as multiplied and is heard even when big; with no current
  // result it counts as unmultiplied.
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
  // Only the scatter type is presented here; the others keep the engine's way of adding spins.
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
