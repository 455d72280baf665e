// The win display of Starlit Doubloons: its own hit list, two styles of lines, and the double
// wild's step, which tells a doubled win a second time with its ×2.

#include "framework/sound/sound_manager.h"
#include "games/slot84/slot84.h"
#include "games/slot84/slot84_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/object_paylines.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/board/pay_loop.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

constexpr int kDoubled = 2;
constexpr int kDoubleWildReel = 2;  // The third, where the double wild lands.

// The free-spin win board as the double wild counts the run's win on.
constexpr float kBoardFadeAfter = 0.333f;
constexpr float kBoardFade = 0.2f;
constexpr float kBoardRise = 0.6667f;
constexpr float kBoardRiseScale = 1.3f;
constexpr float kBoardRiseDrop = 15;
constexpr float kBoardPeakAfter = 3.6667f;
constexpr float kBoardPeak = 0.1666f;
constexpr float kBoardPeakScale = 1.35f;
constexpr float kBoardPeakDrop = 16;
constexpr float kBoardBackAfter = 3.8555f;
constexpr float kBoardBack = 0.1445f;

}  // namespace

// ---- The win display step

Routine Slot84::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  // An empty list tests false; then no symbols are hit here, no lines are drawn, and the step ends
  // below without counting or waiting.
  const RowsByReel hits = Slot84_HitSymbolsList;
  if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true);
    DrawPaylinesAll();
    if (!_isBigwin || _isMultiplyWild) VeskSlotMachine::PlayWinAndStopSFXSequence();
  }

  const bool paylines = winCoinsType == ResultWincoinsType::PAYLINES;
  const bool inRun = model->isFreeSpin.Get();
  const bool inRespinRun = !inRun && keepWinCoinWhileRespin && model->isRespin();
  const Coins runTotal =
      inRun ? model->totalFreespinWinCoin.Get() : model->totalRespinWinCoin.Get();
  // `c` goes to the counter over the reels and `a` to OnWinSpin. In a free-spin run, or a respin
  // run that keeps its win, `a` is worked out from the run's total; otherwise it starts equal to
  // `c`.
  Coins c = 0;
  Coins a = 0;
  if (multiplyType == ResultMultiplyAnimationType::NONE) {
    c = paylines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin;
    a = inRun || inRespinRun ? CoinsLessPlus(runTotal, spinData.totalEarnCoin, c) : c;
  } else {
    // With a multiplier this step tells the win before it is multiplied; MultiplySymbolsCoroutine
    // later counts on to the multiplied one.
    c = paylines ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin;
    const Coins w = paylines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalWinCoin;
    a = inRun || inRespinRun ? CoinsLessPlus(c, w, runTotal) : c;
  }
  // The double wild's share shows in its own step; what is left of the win never goes below 0.
  if (Slot84_freespinDoubleWildPayLine) {
    a = CoinsLess(a, Slot84_freespinDoubleWildPayLine->pay);
    c = CoinsLess(c, Slot84_freespinDoubleWildPayLine->pay);
  }
  // A big win without the double wild has its symbols and lines by now, but gets no count and no
  // wait from this step.
  if (!hits || (_isBigwin && !_isMultiplyWild)) co_return;

  const float countFor = _isMultiplyWild ? symbolAnimationTime : winDurationTime;
  // In a free-spin run a spin with nothing to show leaves the total alone. Outside one, a kept
  // respin total is still told when `c` is 0.
  if (a > 0 && (c > 0 || !inRun)) {
    // Remembered, like m_EarnCoin below, so that DoSkipHitAllSymbols can put up the same amounts
    // without counting.
    m_SpinWinCoin = a;
    OnWinSpin(a, countFor);
  }
  if (c > 0) {
    m_EarnCoin = c;
    if (_isMultiplyWild) {
      ShowInstantWinCoinsNoHide(c, symbolAnimationTime);
    } else {
      ShowInstantWinCoins(c, winDurationTime);
    }
  }
  co_await Inline(SkippableWait(0, winDurationTime + winDelayTime, kWinDisplayEnds));
  DoSkipHitAllSymbols();
}

void Slot84::DoSkipHitAllSymbols() {
  // Cleared before the early return, so that a skip request never outlasts this display.
  m_IsStepSkip = false;
  // Also reached when the wait runs its full length, hence the time check. With a winDurationTime
  // of 2, an end 0.5 s after m_WinStartT puts the amounts up at once, and one after 2.5 s changes
  // nothing.
  if (!m_bUseWinSkip || Clock::Time() - m_WinStartT >= winDurationTime) return;
  if (m_EarnCoin > 0) {
    if (_isMultiplyWild) {
      ShowInstantWinCoinsNoHide(m_EarnCoin, 0);
    } else {
      ShowInstantWinCoins(m_EarnCoin, 0);
    }
  }
  if (m_SpinWinCoin > 0) OnWinSpin(m_SpinWinCoin, 0);
}

Routine Slot84::PlayWinSFXCoroutine() {
  PlayWinSFX();
  if (_isMultiplyWild) PlaySound("DoubleWildHitSFX");
  co_await Inline(
      SkippableWait(0, _isMultiplyWild ? symbolAnimationTime : winDurationTime, kWinDisplayEnds));
  StopWinSFX();
  // Held back for a double wild, whose own step counts the win on with further sounds.
  if (!_isMultiplyWild) PlayWinStopSFX();
}

void Slot84::ShowInstantWinCoinsNoHide(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (InstantWinCoinHUD) InstantWinCoinHUD->ShowInstantWinCoinsNoHide(coins, duration);
}

void Slot84::ShowInstantWinCoinsMultiply(Coins coins, float duration) {
  if (coins == 0) HideInstantWinCoinsText();
  if (InstantWinCoinHUD) InstantWinCoinHUD->ShowInstantMultiflyCoins(coins, kDoubled, duration);
}

// ---- Lines

void Slot84::DrawPaylinesAll() {
  if (!_drawMultiplyPayline) {
    VeskSlotMachine::DrawPaylinesAll();  // The markers, and the lines beside them.
    return;
  }
  ClearPaylines();
  if (!paylinesMultiply || !model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    // Without clearing, each line joins those already drawn; the one ClearPaylines above has
    // emptied the set.
    paylinesMultiply->Draw(pay.line, pay.length, /*clear=*/false);
  }
}

void Slot84::ClearPaylines() {
  // Both sets are cleared whatever _drawMultiplyPayline says, since lines of either style may be
  // showing when it changes.
  if (paylinesMultiply) paylinesMultiply->Clear();
  VeskSlotMachine::ClearPaylines();  // The markers, then the standard lines.
}

// A round in which no pay is shown, such as one of scatters and the pick alone, ends it.
Routine Slot84::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                  bool showHighlightPanel) {
  ClearPaylines();
  co_await LoopPays({.pays =
                         [this] {
                           // The pays are read from the model when the loop asks for them, and a
                           // missing result counts as no pays.
                           return model->spinResult ? model->spinResult->paylineHitDataList
                                                    : SharedList<PaylineHitInfo>();
                         },
                     .turn =
                         [this, ignoreNotExistLines](const PaylineHitInfo& pay) {
                           return PassesOverInReplay(pay, ignoreNotExistLines)
                                      ? PayTurn::PassForFrame
                                      : PayTurn::Show;
                         },
                     .show =
                         [this, delay, showHighlightPanel](const PaylineHitInfo& pay) {
                           return ReplayPay(pay, delay, showHighlightPanel);
                         }});
}

bool Slot84::PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const {
  if (ignoreNotExistLines && !pay.IsOnPayline()) return true;
  if (pay.line == kScatterLine || pay.line == kBonusWinLine) return true;
  // The double wild's pay is passed over only beside a hit list. Slot84HitList returns none when
  // that pay stands alone, and it then takes its turn like any other.
  return pay.line == kDoubleWildLine && Slot84_HitSymbolsList;
}

// The pay is taken by value because the coroutine goes on using it across its waits.
Routine Slot84::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  ResetSymbols(false);
  // The cast gives both arms of the conditional one pointer type.
  IPaylines* drawer =
      _drawMultiplyPayline ? static_cast<IPaylines*>(paylinesMultiply.Get()) : m_paylines.Get();
  if (drawer) drawer->Draw(pay.line, pay.length, /*clear=*/true);
  if (const Ref<ObjectPaylines> box = WinBox()) box->Draw(pay.reelPositionList, /*clear=*/true);

  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
    HitSymbols(pay.reelPositionList, showHighlightPanel);
    // Every double wild showing on the third reel is hit with each pay, even where the pay does
    // not pass through it.
    if (_isMultiplyWild && kDoubleWildReel < m_ReelController->GetCount()) {
      for (const SymbolInCell& each : VisibleSymbols(m_ReelController->GetReel(kDoubleWildReel))) {
        if (each.symbol->ID() == SYMBOL_ID_WILD2) each.symbol->SetState(SymbolState::HIT);
      }
    }
    co_await Seconds(delay);
    co_return;
  }
  if (showHighlightPanel) ShowHighlightPanel();
  const std::vector<SymbolCoord> cells = CellsOf(pay.reelPositionList);
  if (cells.empty()) co_await NextFrame();  // A pay without cells still takes its turn.
  // Here the cells light one after another: three cells with a delay of 0.5 take 1.5 s. A cell
  // without a symbol still uses up its delay.
  for (const SymbolCoord cell : cells) {
    if (const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell)) {
      symbol->SetState(SymbolState::HIT);
    }
    co_await Seconds(delay);
  }
}

float Slot84::BigWinLoopDelay() const { return _isMultiplyWild ? 0 : symbolAnimationTime; }

// ---- The double wild's step

Routine Slot84::MultiplySymbolsCoroutine(SpinResult spinData) {
  if (multiplyType == ResultMultiplyAnimationType::NONE || !_isMultiplyWild) co_return;
  const bool hasHitList = static_cast<bool>(Slot84_HitSymbolsList);
  // Without a hit list the first step hit no symbols, so the result's own cells are hit here
  // instead.
  if (!hasHitList) HitSymbols(spinData.hitReelIndexList, /*showHighlightSymbols=*/true);

  PlaySound("PreMultiflySFX");
  if (doubleUpPopup) {
    doubleUpPopup->GetNode().SetActive(true);
    doubleUpPopup->Play("Double_Up_On");
  }
  co_await Seconds(preMultiplyAnimationTime);
  if (doubleUpPopup) {
    doubleUpPopup->Play("Double_Up_Off");
    doubleUpPopup->GetNode().SetActive(false);
  }
  if (hasHitList) {
    // Set before drawing, because DrawPaylinesAll chooses the style by it. It stays on, so
    // ReplayPay uses the same lines.
    _drawMultiplyPayline = true;
    DrawPaylinesAll();
  }

  const bool inRun = model->isFreeSpin.Get();
  const Coins c = winCoinsType == ResultWincoinsType::PAYLINES
                      ? spinData.totalWinCoinExceptNotExistLine
                      : spinData.totalEarnCoin;
  const Coins v = inRun ? model->totalFreespinWinCoin.Get() : c;
  // The count and the delay after it together fill multiplyAnimationTime: 3 with a delay of 1
  // leaves 2 for counting. Where the delay is the longer, the count gets 0 and the step lasts as
  // long as the delay.
  const float d = std::max(multiplyAnimationTime - winDelayTime, 0.0f);
  PlayMultiplySFX();
  PlaySound("DoubleWildFreeMultiSFX");
  PlaySound("DoubleWildWinCountSFX");
  ShowInstantWinCoinsMultiply(c, d);
  OnWinSpin(v, d);
  if (doubleUpFX) {
    doubleUpFX->GetNode().SetActive(true);
    doubleUpFX->Reset();
    doubleUpFX->Loop("Boom_On");
  }
  if (inRun && !model->isFreeSpinStart.Get()) PlayFreespinWinCoinBoard();

  co_await Seconds(d);
  co_await Seconds(winDelayTime);
  if (doubleUpFX) {
    doubleUpFX->Reset();
    doubleUpFX->GetNode().SetActive(false);
  }
}

// The run's win on the free-spin tile swells as it counts on, and settles again.
void Slot84::PlayFreespinWinCoinBoard() {
  if (m_FreespinWinCoinBoard) m_FreespinWinCoinBoard->Play("Spin_On");
  if (!m_FreespinWinCoin) return;
  Text& text = *m_FreespinWinCoin;
  const Ref<Node> node = &text.GetNode();
  // Tweens of an earlier call can still be waiting on their delays. The fade belongs to the text,
  // the scaling and moving to its node, so both are stopped before the start values are set.
  KillTweens(m_FreespinWinCoin);
  KillTweens(node);
  node->SetLocalScale(Vec3{1, 1, 1});
  Vec3 at = node->LocalPosition();
  // Height is always taken from m_FWCPosY and not from where the text stands, so an interrupted
  // swell does not shift the next one.
  at.y = m_FWCPosY;
  node->SetLocalPosition(at);
  text.SetAlpha(0);
  FadeTo(text, 1, kBoardFade).Delay(kBoardFadeAfter);
  ScaleTo(node, Vec3{kBoardRiseScale, kBoardRiseScale, 1}, kBoardRise);
  ScaleTo(node, Vec3{kBoardPeakScale, kBoardPeakScale, 1}, kBoardPeak).Delay(kBoardPeakAfter);
  ScaleTo(node, Vec3{1, 1, 1}, kBoardBack).Delay(kBoardBackAfter);
  // Moves in step with the scaling: 15 down during the rise, 16 at the peak, then back to
  // m_FWCPosY.
  MoveYTo(node, m_FWCPosY - kBoardRiseDrop, kBoardRise);
  MoveYTo(node, m_FWCPosY - kBoardPeakDrop, kBoardPeak).Delay(kBoardPeakAfter);
  MoveYTo(node, m_FWCPosY, kBoardBack).Delay(kBoardBackAfter);
}

}  // namespace lumora
