#include "games/slot45/slot45.h"

#include "games/slot45/slot45_displays.h"
#include "games/slot45/slot45_popups.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 4;
// Stars wait as they land while no more than one stopped reel went without one, and all of them
// on the spin that starts free spins.
constexpr int kStoppedReelsWithoutStar = 2;

}  // namespace

LUMORA_COMPONENT(Slot45);
LUMORA_COMPONENT(Slot45_FreespinsPopup);
LUMORA_COMPONENT(Slot45_FreespinsResultPopup);

void Slot45::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("TopDisplay", TopDisplay);
  b.Field("InstantWinCoinHUD2", InstantWinCoinHUD2);
  b.Field("PayLineColor", PayLineColor);
  b.Field("PayLineMultiplyColor", PayLineMultiplyColor);
}

// ---- Entering and leaving

void Slot45::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  m_lineMultiPayList.assign(model->reelColumn(), std::vector<Coins>(model->reelRow(), 0));
  m_BigwinHitSymbolsAndDrawPaylinesCoroutine = {};
}

void Slot45::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

void Slot45::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  if (!TopDisplay) return;
  if (mode == normalMode) TopDisplay->SetNormal();
  if (mode == freespinMode) TopDisplay->SetFreeSpin(model->freeSpins.Get());
}

// ---- The reels

int Slot45::MultiplierOf(int symbolId) {
  constexpr int kBits[] = {MULTI2_SYMBOL_INDEX, MULTI3_SYMBOL_INDEX, MULTI4_SYMBOL_INDEX,
                           MULTI5_SYMBOL_INDEX};
  constexpr int kFirstMultiplier = 2;
  for (int i = 0; i < std::ssize(kBits); ++i) {
    if ((symbolId & kBits[i]) != 0) return kFirstMultiplier + i;
  }
  return 0;
}

// Counted over every reel at rest, the one landing now included.
void Slot45::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  int stopped = 0;
  int stars = 0;
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const Reel& each = m_ReelController->GetReel(i);
    const bool atRest =
        i == reelIndex || !each.isSpin() || each.spin()->currentState() > SpinState::SlowdownState;
    if (!atRest) continue;
    ++stopped;
    for (const SymbolInCell& shown : VisibleSymbols(each)) stars += shown.symbol->scatter ? 1 : 0;
  }
  const bool mayStart = stopped - stars < kStoppedReelsWithoutStar || model->isFreeSpinStart.Get();
  if (mayStart && !m_ReelController->IsForceStop() && reel.activeSymbolCount() > 0) {
    bool waiting = false;
    for (const SymbolInCell& shown : VisibleSymbols(reel)) {
      if (!shown.symbol->scatter) continue;
      shown.symbol->SetState(SymbolState::ETC_1);
      waiting = true;
    }
    if (waiting) PlaySound("ScatterWaitSFX");
  }
  StepSkipSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// ---- The result

// The big-win and the jackpot popups follow the win display, which has told the multipliers; the
// pays go on behind a big win's popup, and on a run's last spin behind its result too.
Routine Slot45::ResultState() {
  const SpinResult result = BeginResult();
  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  const Coins win = WinOf(result);
  if (result.jackpot >= 1) {
    co_await OpenJackpotPopup(win);
  } else if (IsBigWin(win)) {
    co_await OpenBigwinPopup(win);
    if (!model->isFreeSpinEnd.Get()) StopBigwinLoopHitSymbolsAndDrawPaylines();
  }
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

WinTiming Slot45::WinTimingFor() const {
  WinTiming timing = StepSkipSlotMachine::WinTimingFor();
  timing.sound = winSFX.audioClip.Length();
  return timing;
}

// ---- Free spins

void Slot45::SetFreespins(bool active, int cnt, int totalCnt) {
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt); left && TopDisplay) {
    TopDisplay->SetFreeSpin(*left);
  }
  StepSkipSlotMachine::SetFreespins(active, cnt, totalCnt);
}

// The start and the spins added write no count: both show the title alone.
RunPopups Slot45::GetRunPopups() const {
  return {.start = {.templateName = "Slot45_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .keepsCount = true},
          .extra = {.templateName = "Slot45_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true},
          .result = {.templateName = "Slot45_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID}};
}

// The stars fall silent as spins are announced; the pays behind the popup end with it.
void Slot45::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) StopScatterSFX();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

// The stars that started the run light up again on the symbols it restores.
void Slot45::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  ResetSymbols(true);
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
