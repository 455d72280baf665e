#include "slot/app/machines/step_skip_slot_machine.h"

#include <algorithm>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"

namespace lumora {

void StepSkipSlotMachine::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("m_bUseWinSkip", m_bUseWinSkip);
}

void StepSkipSlotMachine::StopSpin(bool forceStop) {
  m_IsStepSkip = forceStop;
  SlotMachine::StopSpin(forceStop);
}

Routine StepSkipSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const WinDisplay display = WinDisplayFor(spinData);
  if (display == WinDisplay::HitsOnly) {
    if (const RowsByReel hits = HitCellsOf(spinData)) {
      HitSymbols(hits);
      DrawPaylinesAll();
    }
    co_return;
  }

  const bool hasHits = ShowHits(spinData);
  if (display == WinDisplay::Full) CountUpWin(WinAmountsOf(spinData));
  if (hasHits) co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

Routine StepSkipSlotMachine::PlayWinSFXCoroutine() {
  PlayWinSFX();
  co_await Inline(HoldStep(winDurationTime));
  StopWinSFX();
  PlayWinStopSFX();
}

bool StepSkipSlotMachine::IsWinDisplaySkipped(float elapsed) const {
  return elapsed >= m_leastWinDisplayTime && (m_IsResultSkip || (m_bUseWinSkip && m_IsStepSkip));
}

void StepSkipSlotMachine::PrepareSkipHitAllSymbols() {
  m_WinStartT = Clock::Time();
  m_IsStepSkip = false;
  m_SpinWinCoin = 0;
  m_EarnCoin = 0;
}

void StepSkipSlotMachine::CountUpWin(WinAmounts amounts) {
  const WinAmounts counting = ShowWinAmounts(amounts);
  m_SpinWinCoin = counting.shown;
  m_EarnCoin = counting.instant;
}

Routine StepSkipSlotMachine::HoldStep(float seconds) {
  return HoldWinDisplay(std::max(seconds, m_leastWinDisplayTime));
}

void StepSkipSlotMachine::DoSkipHitAllSymbols() {
  m_IsStepSkip = false;
  if (!m_bUseWinSkip || Clock::Time() - m_WinStartT >= winDurationTime) return;
  if (m_EarnCoin != 0) ShowInstantWinCoins(m_EarnCoin, 0);
  if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, 0);
}

Routine StepSkipSlotMachine::WaitUnlessStepSkipped(float seconds) {
  for (float elapsed = 0; elapsed < seconds && !m_IsStepSkip; elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

}  // namespace lumora
