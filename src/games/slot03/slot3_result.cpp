// The result: the win display, the multipliers, the wolf before a big win, and what is credited.

#include <algorithm>

#include "games/slot03/slot3.h"
#include "games/slot03/slot3_instant_win_coin_hud.h"
#include "platform/scene/clock.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

constexpr float kWinCountSeconds = 2;
constexpr float kMultiplierCountSeconds = 1.3f;
constexpr float kPauseWithoutAmount = 0.5f;

}  // namespace

Routine Slot3::ResultState() {
  if (model->isRespinEnd) bFullLastReel = false;
  const SpinResult result = MakeResultCurrent();
  // Runs ahead of the win display so that PlayWinAndStopSFXSequence finds bIsNotMulti set for this
  // result, not the previous one.
  CheckMultiPayline(result);
  KeepStickySymbolsOnBoard(result.extras);
  WeighWin(WinOf(result));

  if (result.totalWinCoin != 0) co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  // The multiplier step reads this through ShowMultiplier and counts for 1.3 s; the 2 s are put
  // back at the end, for the next result's first display.
  winDurationTime = kMultiplierCountSeconds;
  co_await MultiplySymbolsCoroutine(result);
  co_await BucksCoroutine(result);
  if (_isBigwin) co_await CelebrateWithWolf(WinOf(result));
  ClearPaylines();
  co_await Inline(PayWin(result));

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    if (model->FreeSpinsContinue() || !model->isRespinEnd) SetModeForNextSpin();
    ReplayWinsIfAtRest();
  }
  winDurationTime = kWinCountSeconds;
  m_State = SlotState::EndResultState;
}

bool Slot3::CheckMultiPayline(const SpinResult& result) {
  // True as soon as one pay is unmultiplied: pays of 100 to 100 and 50 to 100 give true, 50 to 100
  // alone gives false, and so does a result with no pays.
  bIsNotMulti = std::ranges::any_of(
      result.paylineHitDataList, [](const PaylineHitInfo& pay) { return pay.oriPay == pay.pay; });
  return bIsNotMulti;
}

// When a respin is over, what was held becomes the reels' own.
void Slot3::KeepStickySymbolsOnBoard(const Extras& extras) {
  if (!removeAllStickySymbolsNoRespin || !ContainsStickySymbols() || model->isRespinTrigger()) {
    return;
  }
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    const int id = static_cast<int>(extras.Get(model->board().ServerIndex(cell)));
    // An extra that is no symbol id of this game leaves the reel's own symbol in place.
    if (model->DefinesSymbol(id)) m_ReelController->GetReel(cell.col).SetSymbol(cell.row, id);
  }
  RemoveAllStickySymbols();
}

Routine Slot3::CelebrateWithWolf(Coins win) {
  PlayHaskarnFX();
  co_await HaskarnAnimation();
  co_await NextFrame();
  const bool paysRespin = model->isRespinEnd && !model->isFreeSpin.Get();
  // The end of a respin outside free spins celebrates the whole respin's total, not the last
  // spin's win. The popup runs beside this routine, which then waits in AwaitBigWin.
  StartBeside(OpenBigwinPopup(paysRespin ? model->totalRespinWinCoin.Get() : win));
  co_await Inline(AwaitBigWin());
}

Routine Slot3::PayWin(SpinResult result) {
  if (model->isFreeSpin.Get()) {
    if (model->isFreeSpinStart.Get()) SetSpinningLook(kFreeSpinLook);
    if (model->isFreeSpinEnd.Get()) SetSpinningLook(kNormalLook);
    StopLoopHitSymbolsAndDrawPaylines();
    co_await FreespinCoroutine(result);
  } else if (const std::optional<Coins> credit = RespinRunCredit(result.totalEarnCoin)) {
    EarnCoin(*credit);
  }
}

// ---- The win display, which counts for a big win too

Routine Slot3::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  ShowHits(spinData);

  const WinAmounts amounts = WinAmountsOf(spinData);
  if (model->isFreeSpin.Get()) {
    CountUpWin(amounts);
  } else {
    // Outside free spins only the shown part goes through CountUpWin; the instant part goes to the
    // game's own display, and m_EarnCoin keeps it so that a skip can show it at once.
    CountUpWin({.shown = amounts.shown});
    m_EarnCoin = amounts.instant;
    ShowInstantWinCoinsInNormalGame(amounts.instant, winDurationTime);
  }

  // The short pause needs both: no instant amount and no multiplied win. With 0 instant, 100
  // original and 200 total, the full count time is held.
  if (amounts.instant == 0 && spinData.totalWinCoin == spinData.totalOriWinCoin) {
    co_await Seconds(kPauseWithoutAmount);
  } else {
    co_await Inline(HoldStep(winDurationTime + winDelayTime));
  }
  DoSkipHitAllSymbols();
}

// When every pay is multiplied, the sound is left to the multiplier step.
void Slot3::PlayWinAndStopSFXSequence() {
  if (bIsNotMulti) SlotMachine::PlayWinAndStopSFXSequence();
}

void Slot3::DoSkipHitAllSymbols() {
  // A 2 s count skipped after 1.2 s is cut short, and the amount is then shown again with duration
  // 0; after 2.5 s nothing is redone.
  const bool isCutShort = m_bUseWinSkip && Clock::Time() - m_WinStartT < winDurationTime;
  VeskSlotMachine::DoSkipHitAllSymbols();
  if (!isCutShort) return;
  if (m_EarnCoin != 0) ShowInstantWinCoinsInNormalGame(m_EarnCoin, 0);
  if (m_SpinWinCoin == 0) OnWinSpin(0, 0);
}

void Slot3::ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) {
  // The growing win is for the game's own display alone.
  auto displays = std::exchange(m_InstantWinCoinHUDList, {});
  VeskSlotMachine::ShowMultiplier(data, amounts);
  m_InstantWinCoinHUDList = std::move(displays);
  // Comes after the base call, which takes amounts by reference and may have changed it.
  ShowMultiplierInstantWinCoins(amounts.instant, winDurationTime);
}

void Slot3::ShowInstantWinCoinsInNormalGame(Coins coins, float duration) {
  if (coins == 0) {
    HideInstantWinCoinsText();
  } else if (_instantWinCoin) {
    _instantWinCoin->ShowInstantWinCoinsInNormalGame(coins, duration);
  }
}

void Slot3::ShowMultiplierInstantWinCoins(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (_instantWinCoin) _instantWinCoin->ShowInstantWinCoinsForMultiplier(coins, duration);
}

}  // namespace lumora
