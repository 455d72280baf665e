#include <algorithm>

#include "games/slot80/slot80.h"
#include "games/slot80/slot80_displays.h"
#include "games/slot80/slot80_pick.h"
#include "games/slot80/slot80_reels.h"
#include "platform/scene/clock.h"
#include "slot/kit/board/pay_loop.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

namespace {

constexpr float kLoopAfterSeconds = 2;  // A long count starts the replay of the pays this late.
constexpr float kFreeStartWait = 1;
constexpr float kTransitionSeconds = 2.3f;
constexpr float kFreeEndWait = 1;
constexpr int kWinSteps = 3;

}  // namespace

// The big-win popup runs beside the win display, tested with the bucks pay added; a jackpot's
// sequence takes its place. The pick follows, and its win has a display of its own; after it the
// pays are not replayed.
Routine Slot80::ResultState() {
  const SpinResult result = BeginResult();
  if (_bonusInfo.IsJackpot) {
    bigWinCoroutine.reset();
    _isBigwin = false;
  } else {
    StartBigWin(_bonusInfo.BucksPay + WinOf(result));
  }

  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  co_await Inline(BucksCoroutine(result));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();

  if (_bonusInfo.HasBonus) {
    StopLoopHitSymbolsAndDrawPaylines();
    co_await Inline(PickCoroutine());
    co_await Inline(ShowBonusWin());
  }

  co_await Inline(PayResult(result, result.totalEarnCoin));
  co_await Inline(FinishResult(result, {.replaysWins = !_bonusInfo.HasBonus}));
}

// The pick's win: a big win in its popup, else counted on the win box, which then holds all that
// the spin won, a jackpot won beside the pick included, and in free spins the run's total.
Routine Slot80::ShowBonusWin() {
  WeighWin(_bonusInfo.BonusPay);
  if (_isBigwin) {
    bigWinCoroutine = StartRoutine(OpenBigwinPopup(_bonusInfo.BonusPay));
    co_await *bigWinCoroutine;
    co_return;
  }
  if (_bonusInfo.BonusPay == 0 || !model->spinResult) co_return;
  const Coins total = BonusSpinWinOf(*model->spinResult);
  m_IsStepSkip = false;
  SetWinDuration(total);
  m_WinStartT = Clock::Time();
  m_WinTiming = WinTimingFor();
  StartRoutine(PlayWinSFXCoroutine());
  OnWinSpin(total, _slotWinDurationTime);
  co_await Inline(HoldWin(_slotWinDurationTime + winDelayTime));
  OnWinSpin(total, 0);
}

Routine Slot80::HoldWin(float seconds) {
  co_await Inline(SkippableWait(0, seconds, kWinDisplayEnds));
}

// The win box shows the run's total in free spins; a free spin that neither pays on a line nor
// for bucks shows nothing.
Routine Slot80::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  Coins win = 0;
  Coins orig = 0;
  if (multiplyType == ResultMultiplyAnimationType::NONE) {
    win = orig = winCoinsType == ResultWincoinsType::ALL ? spinData.totalEarnCoin
                                                         : spinData.totalWinCoinExceptNotExistLine;
  }
  const Coins bucks = _bonusInfo.BucksPay;
  const bool inFreeSpins = model->isFreeSpin.Get();
  if (inFreeSpins) {
    if (win == 0 && bucks == 0) co_return;
    win = CoinsLessPlus(model->totalFreespinWinCoin.Get(), spinData.totalEarnCoin, win);
  }
  const bool hasHits = static_cast<bool>(spinData.hitReelIndexList);
  const bool shows = hasHits && win + bucks > 0;
  if (shows) {
    HitSymbols(spinData.hitReelIndexList, /*showHighlightSymbols=*/true);
    DrawPaylinesAll();
  }
  const Coins total = win + bucks;
  const bool counts =
      total > 0 && (!inFreeSpins || bucks + orig > 0) && !_isBigwin && !_bonusInfo.IsJackpot;
  if (counts) {
    m_SpinWinCoin = total;
    SetWinDuration(total);
    OnWinSpin(total, _slotWinDurationTime);
  }
  m_WinTiming = WinTimingFor();
  if (shows && !_bonusInfo.IsJackpot) PlayWinAndStopSFXSequence();
  if (orig > 0 && !_isBigwin) {
    m_EarnCoin = orig;
    ShowInstantWinCoins(orig, winDurationTime);
  }
  if (!shows || _bonusInfo.IsJackpot) {
    DoSkipHitAllSymbols();
    co_return;
  }
  const double start = Clock::Time();
  const float hold = _slotWinDurationTime + winDelayTime;
  while (Clock::Time() - start < hold && !IsWinDisplaySkipped(0)) {
    const bool longCount = Clock::Time() - start > kLoopAfterSeconds && counts &&
                           _slotWinDurationTime > winDurationTime;
    if (longCount) StartLoopHitSymbolsAndDrawPaylines();
    co_await NextFrame();
  }
  DoSkipHitAllSymbols();
}

void Slot80::SetWinDuration(Coins win) {
  const WinStep step = Slot80WinStep(win, model->totalBet.Get(), model->spinResult.has_value());
  _slotWinDurationTime = step.duration;
  _sfxCurrentWinCount = step.step;
}

WinTiming Slot80::WinTimingFor() const {
  return {.countUp = _slotWinDurationTime,
          .hold = _slotWinDurationTime + winDelayTime,
          .sound = _slotWinDurationTime};
}

void Slot80::PlayWinSFX() { PlaySFX(SoundAt(Sounds("sfxWinCounts"), _sfxCurrentWinCount)); }

void Slot80::StopWinSFX() {
  for (int step = 0; step < kWinSteps; ++step) StopSFX(SoundAt(Sounds("sfxWinCounts"), step));
}

// ---- The replay of the pays

void Slot80::StartLoopHitSymbolsAndDrawPaylines() {
  if (m_HitSymbolsAndDrawPaylinesSeq.IsRunning()) return;
  if (!CanReplayWins()) return;
  StopLoopHitSymbolsAndDrawPaylines();
  m_HitSymbolsAndDrawPaylinesSeq = StartRoutine(
      HitSymbolsAndDrawPaylinesSequence(symbolAnimationTime, false, /*showHighlightPanel=*/true));
}

// Scatter pays and the pick's pay are passed over. A result with nothing else ends the replay:
// passed over in the same frame, they would otherwise hold the program in the loop.
Routine Slot80::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                  bool showHighlightPanel) {
  ClearPaylines();
  co_await LoopPays({.pays =
                         [this] {
                           return model->spinResult ? model->spinResult->paylineHitDataList
                                                    : SharedList<PaylineHitInfo>{};
                         },
                     .turn =
                         [ignoreNotExistLines](const PaylineHitInfo& pay) {
                           if (pay.line < 0 && ignoreNotExistLines) return PayTurn::PassForFrame;
                           if (pay.line == kScatterLine || pay.line == kBonusLine)
                             return PayTurn::PassAtOnce;
                           return PayTurn::Show;
                         },
                     .show =
                         [this, delay, showHighlightPanel](const PaylineHitInfo& pay) {
                           return ReplayPay(pay, delay, showHighlightPanel);
                         }});
}

// ---- Free spins

// The coins that started the run, lit again and again on the board that the run put back.
Routine Slot80::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  const std::vector<int> scatters = SymbolIdsOf(SymbolRole::Scatter);
  auto rows = RowsByReel::OfSize(CountedReels());
  for (int reel = 0; reel < CountedReels(); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < shown.activeSymbolCount(); ++row) {
      if (std::ranges::count(scatters, shown.GetSymbol(row).ID()) > 0) rows[reel].push_back(row);
    }
  }
  ShowHighlightPanel();
  _loopScatterCoroutine.Start(*this, rows);
  co_await NextFrame();
}

Routine Slot80::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    PlayTransitionAnim();
    if (activeFreespinHudAfterPopup) {
      co_await Inline(OpenFreeGamePopup());
      SetMode(freespinMode);
      ShowFreeSpinCounts();
      ResetTransitionAnim();
      co_await Seconds(freeSpinStartDelay);
    } else {
      co_await Seconds(kFreeStartWait);
      DimmedOff();
      m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
      SetMode(freespinMode);
      ShowFreeSpinCounts();
      co_await Seconds(kTransitionSeconds);
      ResetTransitionAnim();
      co_await Inline(OpenFreeGamePopup());
      co_await Seconds(freeSpinStartDelay);
    }
  } else if (model->isFreeSpinEnd.Get()) {
    if (_jackpotUI) _jackpotUI->StopJackpot();
    co_await Inline(OpenFreespinsResultPopup(model->totalFreespinWinCoin.Get()));
    PlayTransitionAnim();
    co_await Seconds(kFreeEndWait);
    CloseFreeSpinRun();
    if (saveBeforeFreespinSymbols) LoadSymbols();
    co_await Seconds(kTransitionSeconds);
    ResetTransitionAnim();
    if (saveBeforeFreespinSymbols) {
      if (HasSavedSymbols()) StartRoutine(ShowScatterSymbolsMute());
      HideHighlightPanel();
    }
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await Inline(AddFreeSpins());
  }
}

}  // namespace lumora
