#include "games/slot26/slot26.h"

#include "games/slot26/slot26_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/paytable_buttons.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// The start popup darkens the game when it opens; the others leave it as it is.
constexpr float kNoDim = 0;

}  // namespace

LUMORA_COMPONENT(Slot26);

void Slot26::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("_bigSymbolLayer", _bigSymbolLayer);
  b.Field("bigSymbols", bigSymbols);
}

// ---- Entering and leaving

void Slot26::OnSlotMachineEnter() {
  SlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = POPUP_PAYTABLE, .dim = kNoDim});
  Imsi_InitSlotPaytableUI();
  InitBigSymbolInfo();
  ResetBigSymbolInfo();
}

void Slot26::OnSlotMachineExit() {
  RemoveAllBigSymbol();
  SlotMachine::OnSlotMachineExit();  // Also drops the popups that were cached.
}

void Slot26::Imsi_InitSlotPaytableUI() { TakeOverPaytableButtons({this, &Slot26::OpenPaytable}); }

// Every opening starts at the first page.
void Slot26::OpenPaytable() { StartRoutine(ShowPopup<Slot26_PaytablePopup>(POPUP_PAYTABLE)); }

// ---- The spin and the result

void Slot26::Spin(SpinOptions options) {
  RemoveAllBigSymbol();
  SlotMachine::Spin(std::move(options));
}

// The big pictures come first; the big-win popup follows the whole win display, on reels without
// lines. The symbols are not reset for the result.
Routine Slot26::ResultState() {
  const SpinResult result = TakeResult();
  ResetBigSymbolInfo();
  UpdateBigSymbols();
  co_await HitSymbolsIntro();
  WeighWin(WinOf(result));
  co_await Inline(ShowWins(result));
  ClearPaylines();
  co_await Inline(CelebrateBigWin(result));
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

void Slot26::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int /*otherIndex*/, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  m_ReelController->SetSymbolsStateOnAllReels(hitIndexList, SymbolState::HIT, ignoreStickySymbols,
                                              stateIndex);
  if (showHighlightSymbols) ShowHighlightPanel();
}

// ---- Free spins

bool Slot26::IsStackedScatterInReel(int reelIndex) const {
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (!reel.GetSymbol(row).scatter) return false;
  }
  return true;
}

// Only the reels that are all orbs light up; a reel with a few of them stays dark.
Routine Slot26::ShowScatterSymbols() {
  ResetSymbols(/*hideHighlightSymbols=*/false);
  const auto stacked = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int reel = 0; reel < stacked.size(); ++reel) {
    if (!IsStackedScatterInReel(reel)) continue;
    for (int row = 0; row < m_ReelController->GetReel(reel).activeSymbolCount(); ++row) {
      stacked[reel].push_back(row);
    }
  }
  m_ReelController->SetSymbolsStateOnAllReels(stacked, SymbolState::HIT, SymbolState::NO_HIT);
  ShowHighlightPanel();
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// The result shows the run's total that the engine hands in.
RunPopups Slot26::GetRunPopups() const {
  return {.start = {.templateName = "Slot26_FreeSpinPopup",
                    .sound = "sfxPopupFreeSpinStart",
                    .music = PopupMusic::Pause},
          .result = {.templateName = "Slot26_FreeSpinResultPopup",
                     .dim = kNoDim,
                     .sound = "sfxPopupFreeSpinTotal",
                     .music = PopupMusic::Pause}};
}

void Slot26::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) OnFreespinDisplayActive(false);
}

}  // namespace lumora
