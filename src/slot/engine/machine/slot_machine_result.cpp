// The result state: showing the win and paying it.

#include <algorithm>
#include <bit>

#include "framework/text/string_util.h"
#include "platform/scene/clock.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// Presents the result of a spin and settles it. ResultState takes a copy of the model's result,
// runs the big win popup and then the wins, clears the lines, pays, and either goes on to a respin
// or sets the mode for the next spin. The other ShowWins variants arrange the middle part
// differently, with the popup after the wins or beside them. They share bigWinCoroutine, which
// holds a routine that runs alongside, and m_IsResultSkip, which cuts waits short and makes the
// tail jump to the final amounts.
constexpr int kJackpotTierCount = 5;

// A pay names its tier by one bit. -1 for anything else.
int TierOfJackpot(int jackpot) {
  const auto flag = static_cast<unsigned>(jackpot);
  const int tier = std::countr_zero(flag);
  return std::has_single_bit(flag) && tier < kJackpotTierCount ? tier : -1;
}

}  // namespace

Routine SlotMachine::ResultState() {
  const SpinResult result = BeginResult();
  co_await Inline(ShowWinsAfterBigWin(result));
  // The credit is read only now, after the display, so a total corrected meanwhile is the one that
  // is paid.
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

// ---- The head

SpinResult SlotMachine::BeginResult() {
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();
  return result;
}

SpinResult SlotMachine::TakeResult() {
  const SpinResult result = MakeResultCurrent();
  RemoveSpentStickySymbols();
  return result;
}

bool SlotMachine::IsNormalSpin() const {
  // A result counts as new until MakeResultCurrent takes it over. For a new one the answer is
  // whether that spin was normal, even if it started free spins; for one already taken, whether
  // the next spin will be, as after the last free spin.
  const bool newResult = model->spinResult &&
                         (!m_CurrentSpinResult || m_CurrentSpinResult->ts != model->spinResult->ts);
  return model->isFreeSpin.Get() ==
         (newResult ? model->isFreeSpinStart.Get() : model->isFreeSpinEnd.Get());
}

SpinResult SlotMachine::MakeResultCurrent() {
  if (!model->spinResult) throw Fault("there is no spin result to present");
  m_CurrentSpinResult = model->spinResult;
  // A skip belongs to one result, so one left from the spin before must not cut this display
  // short.
  m_IsResultSkip = false;
  return *m_CurrentSpinResult;
}

void SlotMachine::RemoveSpentStickySymbols() {
  if (removeAllStickySymbolsNoRespin && ContainsStickySymbols() && !model->isRespinTrigger()) {
    RemoveAllStickySymbols();
  }
}

void SlotMachine::ResetSymbolsForResult() {
  if (resetSymbolsOnResultState) ResetSymbols(true);
}

// ---- The middle

Routine SlotMachine::ShowWinsBesideBigWin(SpinResult result) {
  // The popup starts first and is awaited last, so the wins play while it is open.
  StartBigWin(result);
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
}

Routine SlotMachine::ShowWinsThenBigWin(SpinResult result) {
  WeighWin(WinOf(result));
  co_await Inline(ShowWins(result));
  co_await Inline(CelebrateBigWin(result));
}

Routine SlotMachine::ShowWinsAfterBigWin(SpinResult result) {
  WeighWin(WinOf(result));
  co_await Inline(CelebrateBigWin(result));
  m_IsResultSkip = false;  // A stop during the popup is not meant for the display.
  co_await Inline(ShowWins(result));
}

Routine SlotMachine::ShowWinsBeside(SpinResult result, Routine inPlaceOfBigWin) {
  StartBeside(std::move(inPlaceOfBigWin));
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
}

void SlotMachine::WeighWin(Coins win) {
  // Drops the routine of an earlier spin, or AwaitBigWin would wait on that one when this win is
  // not big.
  bigWinCoroutine.reset();
  _isBigwin = IsBigWin(win);
}

void SlotMachine::StartBigWin(Coins win) {
  WeighWin(win);
  if (_isBigwin) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
}

void SlotMachine::StartBeside(Routine inPlaceOfBigWin) {
  bigWinCoroutine = StartRoutine(std::move(inPlaceOfBigWin));
}

Routine SlotMachine::AwaitBigWin() {
  if (!bigWinCoroutine) co_return;
  StartLoopHitSymbolsAndDrawPaylines();
  co_await *bigWinCoroutine;
}

Routine SlotMachine::CelebrateBigWin(SpinResult result) {
  const Coins win = WinOf(result);
  if (IsBigWin(win)) co_await OpenBigwinPopup(win);
}

Routine SlotMachine::CelebrateBigWinOverReplay(Coins win) {
  if (!IsBigWin(win)) co_return;
  StartBigWinLoop();
  co_await OpenBigwinPopup(win);
  // When free spins start, end or are extended, the loop outlives the popup; otherwise it stops
  // and its lines are cleared.
  if (!KeepsBigWinLoop()) StopBigwinLoopHitSymbolsAndDrawPaylines();
}

bool SlotMachine::KeepsBigWinLoop() const {
  return model->isFreeSpinStart.Get() || model->isFreeSpinEnd.Get() ||
         model->isExtraFreeSpinStart.Get();
}

Routine SlotMachine::ShowWins(SpinResult result) {
  // The order counts: the multipliers build on the amounts and marks that this step puts up first.
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await BucksCoroutine(result);
}

Routine SlotMachine::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hasHits = ShowHits(spinData);
  ShowWinAmounts(WinAmountsOf(spinData));
  // Amounts are shown with or without marked cells, but the wait is only for marked ones.
  if (hasHits) co_await HoldWinDisplay(winDurationTime + winDelayTime);
}

Routine SlotMachine::BucksCoroutine(SpinResult spinData) {
  if (bucksType == ResultBucksType::NONE) co_return;
  if (bucksType == ResultBucksType::NO_RESPIN && model->isRespinTrigger()) co_return;
  int bucks = 0;
  // The largest count is taken, not the sum: pays with 1 and 3 give 3.
  for (const PaylineHitInfo& pay : spinData.paylineHitDataList) bucks = std::max(bucks, pay.bucks);
  if (bucks < minimumBucksCount) co_return;
  PlayBucksSFX();
  co_await OpenBucksPopup(bucks);
}

// ---- The tail

void SlotMachine::EndWinDisplay() {
  ClearPaylines();
  if (m_IsResultSkip) OnResultSkip();
}

Routine SlotMachine::EndResult(SpinResult result, std::optional<Coins> credit) {
  EndWinDisplay();
  co_await Inline(SettleResult(std::move(result), credit));
}

Routine SlotMachine::SettleResult(SpinResult result) {
  // Worked out on a line of its own, because the next one moves the result and the order in which
  // arguments are evaluated is not fixed.
  const Coins credit = CoinsToCredit(result);
  return SettleResult(std::move(result), credit);
}

Routine SlotMachine::SettleResult(SpinResult result, std::optional<Coins> credit) {
  co_await Inline(PayResult(result, credit));
  co_await Inline(FinishResult(result));
}

Routine SlotMachine::PayResult(SpinResult result) {
  const Coins credit = CoinsToCredit(result);
  return PayResult(std::move(result), credit);
}

Routine SlotMachine::PayResult(SpinResult result, std::optional<Coins> credit) {
  // The credit is not used in free spins, where FreespinCoroutine takes over; elsewhere an empty
  // one pays nothing.
  if (model->isFreeSpin.Get()) {
    co_await FreespinCoroutine(result);
  } else if (credit) {
    EarnCoin(*credit);
  }
}

Coins SlotMachine::CoinsToCredit(const SpinResult& result) const {
  // A game may have corrected the model's totals, or have started the next spin already.
  return model->spinResult == result ? model->spinResult->totalEarnCoin : result.totalEarnCoin;
}

std::optional<Coins> SlotMachine::RespinRunCredit(Coins spinCredit) const {
  // Nothing is credited while the run goes on, and its whole total at the end: in a run worth 350,
  // the earlier spins give nullopt and the last gives 350.
  if (model->isRespinTrigger()) return std::nullopt;
  return model->isRespinEnd ? model->totalRespinWinCoin.Get() : spinCredit;
}

Routine SlotMachine::FinishResult(SpinResult result) {
  return FinishResult(std::move(result), Finish{});
}

Routine SlotMachine::FinishResult(SpinResult result, Finish finish) {
  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    SetModeForNextSpin();
    if (finish.replaysWins) ReplayWinsIfAtRest();
  }
  // Set last on both paths, so a respin's routine has ended by then as well.
  m_State = SlotState::EndResultState;
}

void SlotMachine::SetModeForNextSpin() {
  SetMode(model->FreeSpinsContinue() ? freespinMode : normalMode);
}

void SlotMachine::ReplayWinsIfAtRest() {
  // After a run that restored the earlier symbols, the last pays no longer match the reels.
  if (!model->isFreeSpin.Get() || (model->isFreeSpinEnd.Get() && !saveBeforeFreespinSymbols)) {
    StartLoopHitSymbolsAndDrawPaylines();
  }
}

std::optional<Coins> SlotMachine::RunTotal() const {
  if (model->isFreeSpin.Get()) return model->totalFreespinWinCoin.Get();
  if (keepWinCoinWhileRespin && model->isRespin()) return model->totalRespinWinCoin.Get();
  return std::nullopt;
}

WinAmounts SlotMachine::WinAmountsOf(const SpinResult& result) const {
  // With a multiplier animation chosen, the amounts start from before the multipliers, and
  // MultiplySymbolsCoroutine counts up the rest.
  return CalcWinAmounts(result,
                        {.winCoinsType = winCoinsType,
                         .beforeMultipliers = multiplyType != ResultMultiplyAnimationType::NONE,
                         .runTotal = RunTotal()});
}

RowsByReel SlotMachine::HitCellsOf(const SpinResult& result) const {
  return hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES
             ? result.hitReelIndexListExceptNotExistLine
             : result.hitReelIndexList;
}

bool SlotMachine::MarkHits(const SpinResult& result) {
  const RowsByReel hits = HitCellsOf(result);
  if (!hits) return false;
  HitSymbols(hits);
  DrawPaylinesAll();
  return true;
}

bool SlotMachine::ShowHits(const SpinResult& result) {
  if (!MarkHits(result)) return false;
  PlayWinAndStopSFXSequence();
  return true;
}

WinAmounts SlotMachine::ShowWinAmounts(WinAmounts amounts, float duration, WinShowing showing) {
  // Unless the amounts are to be taken as given, a free spin without a win of its own leaves the
  // box untouched, since a zero is not sent.
  if (showing != WinShowing::AsGiven && model->isFreeSpin.Get() && amounts.instant == 0) {
    amounts.shown = 0;
  }
  // Must follow the test above. Cleared earlier, the instant amount would be 0 there, and the box
  // would not be updated in any free spin.
  if (showing == WinShowing::BoxAlone) amounts.instant = 0;
  if (amounts.shown != 0) OnWinSpin(amounts.shown, duration);
  if (amounts.instant != 0) ShowInstantWinCoins(amounts.instant, duration);
  return amounts;
}

Routine SlotMachine::HoldWinDisplay(float seconds) {
  for (float elapsed = 0; elapsed < seconds && !IsWinDisplaySkipped(elapsed);
       elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

Routine SlotMachine::WaitUnlessSkipped(float seconds) {
  for (float elapsed = 0; elapsed < seconds && !m_IsResultSkip; elapsed += Clock::Delta()) {
    co_await NextFrame();
  }
}

void SlotMachine::OnResultSkip() {
  ResetSymbols(true);
  const SpinResult result = model->spinResult.value_or(SpinResult{});
  // Goes straight to the end amount: the running total in free spins, otherwise the earnings
  // without the jackpot part.
  const Coins shown = model->isFreeSpin.Get()
                          ? model->totalFreespinWinCoin.Get()
                          : CoinsLess(result.totalEarnCoin, result.totalJackpotCoin);
  OnWinSpin(shown, 0);
  ShowInstantWinCoins(shown, 0);
}

void SlotMachine::UpdateJackpotProgress() {
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.jackpot <= 0) continue;
    // The new value goes into a clone that is then set, so the model's own list is not altered in
    // place.
    const Progs progs = model->progs.Get().Clone();
    // A pay without a valid tier leaves the clone unchanged, and the return below still ends the
    // search: only the first jackpot pay counts.
    if (const int tier = TierOfJackpot(pay.jackpot); progs.Has(tier)) progs[tier] = pay.prog;
    model->progs.Set(progs);
    return;
  }
}

SharedList<PaylineHitInfo> SlotMachine::GetPaylineHitInfoList(std::string_view symbolID,
                                                              bool isExistLine) const {
  if (!model->spinResult) return {};
  const SpinResult& result = *model->spinResult;
  const int id = StringUtil::ParseInt(symbolID);
  // A pay's rows count from the bottom, and the result's columns from the top.
  const auto hasSymbol = [&](const PaylineHitInfo& pay) {
    for (int reel = 0; reel < pay.reelPositionList.size(); ++reel) {
      const std::vector<int>& rows = pay.reelPositionList[reel];
      const SharedList<int> column = result.symbols.Get(reel);
      if (rows.empty()) continue;
      // In a column of three, row 0 is at the bottom and has index 2. Only the first row of a
      // reel's hits is compared.
      const int fromTop = column.size() - 1 - rows.front();
      if (column.Has(fromTop) && column[fromTop] == id) return true;
    }
    return false;
  };

  auto found = SharedList<PaylineHitInfo>::OfSize(0);
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.IsOnPayline() == isExistLine && hasSymbol(pay)) found.push_back(pay);
  }
  return found;
}

bool SlotMachine::ContainPaylineHitDataList(int symbolID) const {
  if (!model->spinResult) return false;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
      // Looks at what stands on the reels now, whereas GetPaylineHitInfoList reads the symbols in
      // the result.
      const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell);
      if (symbol && symbol->ID() == symbolID) return true;
    }
  }
  return false;
}

}  // namespace lumora
