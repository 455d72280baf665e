// The result: turned scatters, the pays in groups by their multiplier, and the big win.

#include <algorithm>
#include <set>

#include "games/slot05/slot5.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

// The multipliers in this file that have a hit look and a sound of their own.
constexpr int kDouble = 2;
constexpr int kTenfold = 10;
constexpr int kTurnedLook = 1;  // Of `NORMAL`.
constexpr float kTurnSeconds = 1;

// The index for `SymbolState::HIT`: 2 gives 1, 10 gives 2, and every other multiplier, 0 and 1
// among them, gives 0.
int HitLookOf(int multiply) { return multiply == kDouble ? 1 : multiply == kTenfold ? 2 : 0; }

}  // namespace

Routine Slot5::ResultState() {
  const SpinResult result = MakeResultCurrent();
  co_await TransScatterSymbol();
  RemoveSpentStickySymbols();

  const auto multiply = IsRunningFreeSpin() ? GetSpinResultMultiply() : std::vector<int>{};
  // The list runs from high to low, so its first entry tells whether any pay has a multiplier
  // above zero: {10, 2, 0} gives true, {0} and an empty list give false.
  m_IsFreespinMultiply = !multiply.empty() && multiply.front() > 0;
  WeighWin(WinOf(result));
  co_await Slot5HitSymbolsAndDrawPaylinesCoroutine(result, multiply);
  co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  ClearPaylines();
  co_await Inline(SettleResult(result));
}

// ---- Turned scatters

Routine Slot5::TransScatterSymbol() {
  // Cleared before the free-spin test, so that `IsTurned` is false for every symbol in an ordinary
  // spin and no scatter of an earlier result lingers.
  m_TransScatterSymbols.clear();
  if (!IsRunningFreeSpin()) co_return;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (!m_isScatter(symbol->ID())) continue;
    m_TransScatterSymbols.push_back(symbol);
    symbol->SetState(SymbolState::ETC_2);
  }
  if (m_TransScatterSymbols.empty()) co_return;
  PlaySound("WildTransSFX");
  co_await Seconds(kTurnSeconds);
}

bool Slot5::IsTurned(const Ref<Symbol>& symbol) const {
  return std::ranges::count(m_TransScatterSymbols, symbol) > 0;
}

void Slot5::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                       int otherIndex, bool ignoreStickySymbols) {
  // With no hits, or with the reels turning, the base class is not called either, and every symbol
  // keeps its state.
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  StepSkipSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                                  ignoreStickySymbols);
  for (const auto& [cell, symbol] :
       VisibleSymbols(*m_ReelController, {.includeSticky = !ignoreStickySymbols})) {
    if (!IsTurned(symbol)) continue;
    // This must follow the base call, which gives out the ordinary states. A turned scatter
    // outside the hit goes back to its turned look; one inside it shows ETC_3 for look 0, and
    // keeps the HIT look of a multiplier otherwise.
    if (symbol->GetState() != SymbolState::HIT) {
      symbol->SetState(SymbolState::NORMAL, kTurnedLook);
    } else if (stateIndex == 0) {
      symbol->SetState(SymbolState::ETC_3);
    }
  }
}

void Slot5::ResetSymbols(bool /*hideHighlightSymbols*/) {
  // The argument is ignored: the base class is told true whatever the caller passes. The turned
  // look is put back afterwards, or the base reset would have the last word on it.
  StepSkipSlotMachine::ResetSymbols(true);
  for (const Ref<Symbol>& symbol : m_TransScatterSymbols) {
    if (symbol->GetNode().IsActiveSelf()) symbol->SetState(SymbolState::NORMAL, kTurnedLook);
  }
}

// ---- The win display

std::vector<int> Slot5::GetSpinResultMultiply() const {
  // The set sorts the multipliers and drops repeats: pays of 2, 10, 0 and 2 give {10, 2, 0}. A
  // multiplier of 0 stays in as a group of its own.
  std::set<int> multipliers;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    multipliers.insert(pay.multiply);
  }
  return {multipliers.rbegin(), multipliers.rend()};
}

// All lines at once, and then the groups, while the counters run through both.
Routine Slot5::Slot5HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData,
                                                       std::vector<int> multiply) {
  // Both are taken before `winDurationTime` is overwritten below. The holds in this routine use
  // these copies, and the last line puts the old value back for the next result.
  const float countTime = winDurationTime;
  const float displayTime = winDurationTime + winDelayTime;
  // With a duration of 2, a delay of 1 and three groups, this is 3 * 3 = 9 seconds; without groups
  // it is just 2.
  Slot5_MultiWinDurationTime =
      m_IsFreespinMultiply ? displayTime * static_cast<float>(multiply.size()) : countTime;
  // The counters, their sound and a skip all go by this.
  winDurationTime = Slot5_MultiWinDurationTime;
  PrepareSkipHitAllSymbols();

  if (hitSymbolsAllType != ResultHitSymbolsAllType::NONE) {
    const bool hasHits = static_cast<bool>(HitCellsOf(spinData));
    if (hasHits) DrawPaylinesAll();
    // A big win without groups gets its lines here, but neither the count-up nor the hold. With
    // groups, both run even for a big win.
    if (m_IsFreespinMultiply || !_isBigwin) {
      if (hasHits) PlayWinAndStopSFXSequence();
      CountUpWin(WinAmountsOf(spinData));
      if (hasHits) co_await Inline(HoldStep(m_IsFreespinMultiply ? countTime : displayTime));
    }
  }
  if (m_IsFreespinMultiply) co_await ShowMultiplierGroups(multiply);

  DoSkipHitAllSymbols();
  winDurationTime = countTime;
}

Routine Slot5::ShowMultiplierGroups(std::vector<int> multiply) {
  // The routine it starts loops without end, so it runs on its own beside the hold below. The hold
  // gives each group one `symbolAnimationTime`, and `Stop` then ends the loop, which would
  // otherwise go on clearing and drawing lines.
  m_FreespinHitSymbolsAndDrawPaylinesCoroutine =
      StartRoutine(FreespinHitSymbolsAndDrawPaylines(multiply));
  co_await Inline(HoldStep(symbolAnimationTime * static_cast<float>(multiply.size())));
  m_FreespinHitSymbolsAndDrawPaylinesCoroutine.Stop();
}

// `multiply` must not be empty, since the turn is taken modulo its size. The caller sees to that
// by coming here only when `m_IsFreespinMultiply` is set.
Routine Slot5::FreespinHitSymbolsAndDrawPaylines(std::vector<int> multiply) {
  const SharedList<PaylineHitInfo> pays = m_CurrentSpinResult->paylineHitDataList;
  for (size_t turn = 0;; ++turn) {
    // {10, 2} shows 10, 2, 10, 2 and so on until the routine is stopped.
    const int group = multiply[turn % multiply.size()];
    ResetSymbols(false);
    ClearPaylines();
    for (const PaylineHitInfo& pay : pays) {
      if (ShowsPaylinesOnly() && !pay.IsOnPayline()) {
        co_await NextFrame();
      } else if (pay.multiply == group) {
        // The lines of a group pile up, so they are not cleared one by one; `ClearPaylines` has
        // removed the previous group's.
        m_paylines->Draw(pay.line, pay.length, /*clear=*/false);
        co_await Inline(LightPay(pay, /*pause=*/0, /*showHighlightPanel=*/true));
      }
    }
    co_await NextFrame();
    PlayMultiplierSFX(group);
    co_await Seconds(symbolAnimationTime);
  }
}

// ---- The replay of the pays

Routine Slot5::StartBigWinLoopHitSymbolsAndDrawPaylines() {
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) co_return;
  // The wait is left out when the multiplier groups have just been shown.
  if (!m_IsFreespinMultiply) co_await Seconds(symbolAnimationTime);
  co_await HitSymbolsAndDrawPaylinesSequence(symbolAnimationTime, ShowsPaylinesOnly(),
                                             /*showHighlightPanel=*/true);
}

void Slot5::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool isFirstRound) {
  // Kept for `ReplayPay`, which sounds a multiplier in the first round only, and not at all in a
  // big win.
  m_isFirstReplay = isFirstRound;
  ResetSymbols(false);
}

Routine Slot5::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  m_paylines->Draw(pay.line, pay.length, /*clear=*/true);
  if (m_isFirstReplay && !_isBigwin) PlayMultiplierSFX(pay.multiply);
  co_await Inline(LightPay(pay, delay, showHighlightPanel));
}

// Gives the pay's cells the look of its multiplier, with a pause after all of them or after each.
Routine Slot5::LightPay(PaylineHitInfo pay, float pause, bool showHighlightPanel) {
  const int look = HitLookOf(pay.multiply);
  // This branch goes through `HitSymbols`, so turned scatters get their special states; the one
  // below sets HIT on each cell directly. With a pause of 0 neither waits, and all the pays of a
  // group light up together.
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
    HitSymbols(pay.reelPositionList, showHighlightPanel, look, 0, false);
    if (pause > 0) co_await Seconds(pause);
    co_return;
  }
  if (showHighlightPanel) ShowHighlightPanel();
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    m_ReelController->GetReel(cell.col).GetSymbol(cell.row).SetState(SymbolState::HIT, look);
    if (pause > 0) co_await Seconds(pause);
  }
}

void Slot5::PlayMultiplierSFX(int multiply) const {
  if (multiply == kTenfold) PlaySound("Mulitply10SFX");
  if (multiply == kDouble) PlaySound("Mulitply2SFX");
}

}  // namespace lumora
