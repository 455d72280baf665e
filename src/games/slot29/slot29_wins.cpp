// The win display, the multipliers added one wild at a time, the win sounds and the replay of the
// pays.

#include <algorithm>
#include <functional>

#include "games/slot29/slot29.h"
#include "games/slot29/slot29_displays.h"

namespace lumora {

// A big win without a multiplier is the big-win popup's to tell; a multiplied one is told here
// first, plain, and then wild by wild.
Routine Slot29::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool bringsSpins = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  if (bringsSpins && spinData.totalOriWinCoin == 0) co_return;

  const bool hasHits = ShowHits(spinData);  // Silent for a big win that no multiplier raised.
  if (_isBigwin && !_isMultiplyWin) co_return;

  const WinAmounts amounts = WinAmountsOf(spinData);
  CountUpWin(amounts);
  if ((amounts.instant != 0 && !_isBigwin) || _isMultiplyWin) {
    co_await Inline(HoldStep());
    DoSkipHitAllSymbols();
  } else if (hasHits) {
    co_await Inline(WaitUnlessSkipped(winDurationTime + winDelayTime));
  }
}

// The upper of two wilds on a reel is added first.
MultiplyGroups Slot29::ConvertMultiplyData(const Extras& multiplyIndexArray) {
  MultiplyGroups groups = VeskSlotMachine::ConvertMultiplyData(multiplyIndexArray);
  for (auto& [reel, group] : groups) {
    const Reel& shown = m_ReelController->GetReel(reel);
    std::ranges::sort(group.datas, std::greater{}, [&shown](const MultiplyData& data) {
      return data.symbol ? shown.GetSymbolIndex(*data.symbol) : -1;
    });
  }
  return groups;
}

// Each wild is a step of its own: the box and the display count on to the amount with it.
void Slot29::ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) {
  PrepareSkipHitAllSymbols();
  amounts.instant += data.coins;
  amounts.shown += data.coins;
  m_SpinWinCoin = amounts.shown;
  m_EarnCoin = amounts.instant;
  OnWinSpin(amounts.shown, kMultiplierCountUp);
  ShowInstantWinCoins_Multi(amounts.instant, data.multiplyValue, kMultiplierCountUp);
  data.symbol->SetState(SymbolState::MULTIPLY,
                        MultiplyLookOf(data.multiplyValue, convertMultiplyValueToStateIndexList));
  m_isLastMultiplier = m_CurrentSpinResult && amounts.instant >= WinOf(*m_CurrentSpinResult);
}

Routine Slot29::HoldMultiplyStep(std::vector<MultiplyData> lit) {
  if (multiplyType != ResultMultiplyAnimationType::SYMBOL) {
    co_await Inline(VeskSlotMachine::HoldMultiplyStep(std::move(lit)));
    co_return;
  }
  for (const MultiplyData& data : lit) {
    StartRoutine(SetSymbolMultiplyEnd(
        data.symbol, MultiplyLookOf(data.multiplyValue, convertMultiplyValueToStateIndexList)));
  }
  co_await Inline(HoldCountUpStep(multiplyAnimationTime, m_isLastMultiplier));
}

Routine Slot29::SetSymbolMultiplyEnd(Ref<Symbol> symbol, int stateIndex) {
  co_await Seconds(multiplyAnimationTime);
  // A spin that started meanwhile has taken the wild away.
  if (!symbol || m_ReelController->IsSpin()) co_return;
  symbol->SetState(SymbolState::HIT, stateIndex);
  symbol->SetState(SymbolState::ETC_2, stateIndex);
  symbol->AddOverwriteState(SymbolState::ETC_3, SymbolState::HIT, stateIndex, stateIndex,
                            /*useOnce=*/true);
}

void Slot29::ShowInstantWinCoins_Multi(Coins coins, int multifly, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (Slot29InstantWinCoinHUD) {
    Slot29InstantWinCoinHUD->ShowInstantMultiflyCoins(coins, multifly, duration);
  }
}

// A multiplied win ends on a sound of its own.
void Slot29::PlayWinStopSFX() {
  if (m_CurrentSpinResult &&
      m_CurrentSpinResult->totalWinCoin != m_CurrentSpinResult->totalOriWinCoin) {
    PlaySound("sfxWinStopMultiplier");
  } else {
    VeskSlotMachine::PlayWinStopSFX();
  }
}

// The wilds of a multiplied pay shine with their multipliers as the pay comes round.
void Slot29::OnReplayPayHit(const PaylineHitInfo& pay) {
  if (pay.multiply <= 0) return;
  for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
    const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
    if (!symbol || !symbol->multiply) continue;
    symbol->SetState(SymbolState::ETC_2,
                     MultiplyLookOf(MultiplierAt(cell), convertMultiplyValueToStateIndexList));
  }
}

int Slot29::MultiplierAt(SymbolCoord cell) const {
  if (!model->spinResult) return 0;
  const int index = multiplyDataStartIndex + model->board().ServerIndex(cell);
  return static_cast<int>(model->spinResult->extras.Get(index, 0));
}

// Without a replay the winning cells are held still.
void Slot29::StartLoopHitSymbolsAndDrawPaylines() {
  if (loopHitSymbolsAndPaylines != ResultHitSymbolsLoopType::NONE) {
    VeskSlotMachine::StartLoopHitSymbolsAndDrawPaylines();
    return;
  }
  if (!model->spinResult) return;
  ETC_3Symbols(HitCellsOf(*model->spinResult), /*showHighlightSymbols=*/true, 0, 0,
               /*ignoreStickySymbols=*/false);
  DrawPaylinesAll();
}

void Slot29::ETC_3Symbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                          int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  m_ReelController->SetSymbolsStateOnAllReels(hitIndexList, SymbolState::ETC_3, SymbolState::NO_HIT,
                                              ignoreStickySymbols, stateIndex, otherIndex);
  if (showHighlightSymbols) ShowHighlightPanel();
}

}  // namespace lumora
