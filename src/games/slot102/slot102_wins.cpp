// The win display of Torvane Firepeaks, told in two steps where multipliers add to the win, and
// the game's popups.
#include "app/framework/extensions/scene_object_extension.h"
#include "framework/sound/sound_manager.h"
#include "games/slot102/slot102.h"
#include "games/slot102/slot102_displays.h"
#include "games/slot102/slot102_popups.h"
#include "platform/scene/clock.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kPlainWinDuration = 2;
constexpr float kPlainWinDelay = 1;
constexpr float kBriefWinDuration = 0.1f;  // Where the whole win is the multiplied part.
constexpr float kBriefWinDelay = 0.1f;
// Taken from count and delay: 2 + 1 - 0.7 holds the first step for 2.3 seconds, while the brief
// values give -0.5 and so no wait.
constexpr float kFirstStepCut = 0.7f;
constexpr float kMulWinDuration = 1.5f;
constexpr float kMulWinDelay = 1;
constexpr float kMulStepCut = 0.3f;
// The depth of a wild's hit effect while its symbol is hit; ResetSymbols returns it to
// kMulHitBack.
constexpr Vec3 kMulHitForward{0, 0, -6};
constexpr Vec3 kMulHitBack{0, 0, -2};
constexpr float kFreeSpinPopupSeconds = 4;
constexpr float kExtraPopupSeconds = 4;
constexpr float kMusicFade = 1;

void MoveMulHit(Symbol& symbol, Vec3 to) {
  if (const Ref<Node> hit = SceneObjectExtension::Find(symbol.GetNode(), "MulHit", true)) {
    hit->SetLocalPosition(to);
  }
}

}  // namespace

// Adds up what the multipliers contributed: a pay of 600 with an oriPay of 200 gives 400. Pays
// with a multiplier below 2 or a pay of 0 add nothing.
Coins Slot102::MulWinCoinOf(const SpinResult& result) {
  Coins part = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.multiply >= 2 && pay.pay != 0) part += CoinsLess(pay.pay, pay.oriPay);
  }
  return part;
}

Coins Slot102::getMulWinCoin() const {
  return model->spinResult ? MulWinCoinOf(*model->spinResult) : 0;
}

void Slot102::SetWinDuration(bool isMul) {
  // DoSkipHitAllSymbols compares the elapsed time with this duration, so it also decides whether a
  // count is still running.
  winDurationTime = isMul ? kBriefWinDuration : kPlainWinDuration;
  winDelayTime = isMul ? kBriefWinDelay : kPlainWinDelay;
}

// The first step: the win without its multiplied part, with white lines.
Routine Slot102::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const RowsByReel hits = HitCellsOf(spinData);
  // Kept for the second step, which ends at once if this is 0.
  mulWinCoins = MulWinCoinOf(spinData);
  if (hits) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
    HitSymbols(hits, true, 0, 0, false);
    DrawPaylinesAll();
    // A big win without a multiplied part gets no win sound from here.
    if (!_isBigwin || mulWinCoins != 0) PlayWinAndStopSFXSequence();
  }
  SetWinDuration(false);

  const bool paylinesOnly = winCoinsType == ResultWincoinsType::PAYLINES;
  const bool freeSpins = model->isFreeSpin.Get();
  const bool keepsRespinWin = keepWinCoinWhileRespin && model->isRespin();
  Coins ori = 0;
  Coins win = 0;
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    // Before the multipliers already: the multiplied part is not in it.
    ori = paylinesOnly ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin;
    const Coins whole =
        paylinesOnly ? spinData.totalWinCoinExceptNotExistLine : spinData.totalWinCoin;
    win = ori;
    if (freeSpins) {
      // Shows the run's total as it stands before the multipliers: the spin's whole win is taken
      // out and the plain part put in. With 200 plain, 600 whole and a total of 1600, it is 1200,
      // and the second step adds 400 to reach 1600.
      win = CoinsLessPlus(ori, whole, model->totalFreespinWinCoin.Get());
    } else if (keepsRespinWin) {
      win = CoinsLessPlus(ori, whole, model->totalRespinWinCoin.Get());
    }
    oriWinCoins = ori + spinData.totalJackpotCoin;
    winCoins = win + spinData.totalJackpotCoin;
  } else {
    ori = paylinesOnly ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin;
    win = ori;
    if (freeSpins) {
      win = CoinsLessPlus(ori, spinData.totalEarnCoin, model->totalFreespinWinCoin.Get());
    } else if (keepsRespinWin) {
      win = CoinsLessPlus(ori, spinData.totalEarnCoin, model->totalRespinWinCoin.Get());
    }
    // The totals used in this branch include the multiplied part, so it is taken out here. With
    // 600 and a part of 400, 200 is left. Both branches thus leave amounts to which
    // MultiplySymbolsCoroutine can add mulWinCoins.
    oriWinCoins = CoinsLess(ori, mulWinCoins) + spinData.totalJackpotCoin;
    winCoins = CoinsLess(win, mulWinCoins) + spinData.totalJackpotCoin;
  }

  // A second step will follow, so the coin display is told to keep the first amount on screen.
  if (mulWinCoins != 0) {
    if (winCoinHud) winCoinHud->setIsMul(true);
    if (oriWinCoins != 0) {
      m_EarnCoin = oriWinCoins;
      if (winCoinHud) winCoinHud->ShowInstantWinCoins(oriWinCoins, winDurationTime);
    } else {
      // The plain part is zero, so there is nothing to count and the step is kept brief.
      SetWinDuration(true);
    }
    // Only free spins move the spin total in this step. Otherwise it first changes in the second
    // step, where the whole win is counted.
    if (winCoins != 0 && freeSpins && oriWinCoins != 0) {
      m_SpinWinCoin = winCoins;
      OnWinSpin(winCoins, winDurationTime);
    }
  } else {
    if (winCoinHud) winCoinHud->setIsMul(false);
    // Without a multiplied part this is the only count, and a big win starts none here. In free
    // spins a spin that won nothing leaves the run's total as it is.
    if (winCoins != 0 && !_isBigwin && (!freeSpins || oriWinCoins != 0)) {
      m_SpinWinCoin = winCoins;
      OnWinSpin(winCoins, winDurationTime);
    }
    if (oriWinCoins != 0 && !_isBigwin) {
      m_EarnCoin = oriWinCoins;
      ShowInstantWinCoins(oriWinCoins, winDurationTime);
    }
  }

  // With no cells to show there is no hold; any count still running is brought to its end at once.
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  const float hold = winDurationTime + winDelayTime - kFirstStepCut;
  const double start = Clock::Time();
  // A skip of the whole result ends the hold in any case, a skip of this step only if win skipping
  // is in use.
  while (Clock::Time() - start < hold && !m_IsResultSkip && !(m_bUseWinSkip && m_IsStepSkip)) {
    co_await NextFrame();
  }
  DoSkipHitAllSymbols();
}

void Slot102::DoSkipHitAllSymbols() {
  // Cleared before the early return, so that a skip used up here does not cut the next step short
  // as well.
  m_IsStepSkip = false;
  // Once the count has had its full time, the amounts have been reached and are not shown again.
  // Before that, a duration of 0 takes them straight to the end.
  if (!m_bUseWinSkip || Clock::Time() - m_WinStartT >= winDurationTime) return;
  if (m_EarnCoin != 0) {
    if (winCoinHud) {
      winCoinHud->ShowInstantWinCoins(m_EarnCoin, 0);
    } else {
      ShowInstantWinCoins(m_EarnCoin, 0);
    }
  }
  if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, 0);
}

// The second step: the multiplied lines in red, the multipliers revealed, and the count up to the
// whole win.
Routine Slot102::MultiplySymbolsCoroutine(SpinResult /*spinData*/) {
  // Relies on the amounts left by the first step. Running it twice for one result would add the
  // multiplied part twice.
  if (mulWinCoins == 0) co_return;
  winDurationTime = kMulWinDuration;
  winDelayTime = kMulWinDelay;
  ClearPaylines();
  DrawPaylinesAllMul();
  // Has to come before the loop below, as it moves the hit effects back, and the loop brings them
  // forward again.
  ResetSymbols(false);
  // Continues the example of 200 plain and 400 multiplied: the count now goes to 600.
  winCoins += mulWinCoins;
  oriWinCoins += mulWinCoins;
  _isMulCount = true;
  PrepareSkipHitAllSymbols();
  OnWinSpin(winCoins, kMulWinDuration);
  if (winCoinHud) winCoinHud->ShowInstantMulWinCoins(oriWinCoins, kMulWinDuration);
  // Hides the labels left by the landing before the hits show the multipliers.
  wildMulObjectReset();
  PlaySound("WinCountMulSFX");
  PlaySound("WildTorvaneMulSFX");
  for (const wildMovePos& move : wildMoveObject) {
    // Passes over wilds that flew off the board and those without a multiplier. Wilds that share a
    // cell set the same hit again.
    if (move.endIndex < 0 || move.endMul <= 1) continue;
    Symbol& target = SymbolOfCell(move.endIndex);
    target.SetState(SymbolState::HIT, 0);
    resetMulObjext(target.GetNode());
    PlayMulHit(target.GetNode(), move.endMul);
  }
  // 1.5 + 1 - 0.3 makes 2.2 seconds.
  co_await Seconds(winDurationTime + winDelayTime - kMulStepCut);
}

void Slot102::MulWinCountSkip() {
  m_IsStepSkip = false;
  // Within the 1.5 seconds of the count, both displays jump to the amounts that
  // MultiplySymbolsCoroutine set, and the counting sound gives way to the stop sound. Later than
  // that, only the flags are cleared.
  if (m_bUseWinSkip && Clock::Time() - m_WinStartT < kMulWinDuration) {
    if (winCoinHud) winCoinHud->ShowInstantMulWinCoins(oriWinCoins, 0);
    OnWinSpin(winCoins, 0);
    StopSound("WinCountMulSFX");
    PlayWinStopSFX();
  }
  _isMulCount = false;
}

// ---- Symbol states and lines

void Slot102::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                         int otherIndex, bool ignoreStickySymbols) {
  // Nothing is hit while the reels spin or when there is no list of cells.
  if (m_ReelController->IsSpin() || !hitIndexList) return;
  for (int reel = 0; reel < hitIndexList.size() && reel < m_ReelController->GetCount(); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (const int row : hitIndexList[reel]) {
      Symbol& symbol = shown.GetSymbol(row);
      // Done before the base class starts the hit, so the effect is already in front when it
      // plays.
      if (symbol.wild) MoveMulHit(symbol, kMulHitForward);
    }
  }
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
}

void Slot102::ResetSymbols(bool hideHighlightSymbols) {
  // The reverse of HitSymbols, for all visible wilds and not only those that were hit.
  VeskSlotMachine::ResetSymbols(hideHighlightSymbols);
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < shown.activeSymbolCount(); ++row) {
      Symbol& symbol = shown.GetSymbol(row);
      if (symbol.wild) MoveMulHit(symbol, kMulHitBack);
    }
  }
}

// Gives nothing if there is no drawer or it is of another type; the callers check for that.
Ref<Slot102_Payline> Slot102::Payline() const {
  return m_paylines ? Ref<IPaylines>(m_paylines).As<Slot102_Payline>() : Ref<Slot102_Payline>();
}

// Every paying line, whatever the drawer's own type.
void Slot102::DrawPaylinesAll() {
  const Ref<Slot102_Payline> lines = Payline();
  if (!lines || !m_CurrentSpinResult) return;
  const Paylines::PaylinesType type = lines->GetPaylinesType();
  // The drawer draws only as Line, so the type is changed for the length of the loop and then put
  // back for other users.
  lines->SetPaylinesType(Paylines::PaylinesType::Line);
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    lines->Draw(pay.line, pay.length, false);
  }
  lines->SetPaylinesType(type);
}

void Slot102::DrawPaylinesAllMul() {
  const Ref<Slot102_Payline> lines = Payline();
  if (!lines || !m_CurrentSpinResult) return;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    lines->Draw(pay.line, 0, false, pay.multiply > 1);
  }
}

// The engine's replay of the pays, a multiplied one drawn red.
Routine Slot102::HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                                   bool showHighlightPanel) {
  ClearPaylines();
  while (m_CurrentSpinResult && !m_CurrentSpinResult->paylineHitDataList.empty()) {
    // Held by its own reference during the waits, so the list outlives a change of
    // m_CurrentSpinResult. The loop condition looks at the current result again after each pass.
    const SharedList<PaylineHitInfo> pays = m_CurrentSpinResult->paylineHitDataList;
    for (const PaylineHitInfo& pay : pays) {
      if (ignoreNotExistLines && pay.line < 0) {
        co_await NextFrame();
        continue;
      }
      ResetSymbols(false);
      if (const Ref<Slot102_Payline> lines = Payline()) {
        lines->Draw(pay.line, pay.length, true, pay.multiply > 1);
      }
      // This type hits a whole pay at once and waits once. The other goes symbol by symbol, so a
      // pay of five symbols takes five delays.
      if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::PAYLINES) {
        HitSymbols(pay.reelPositionList, showHighlightPanel, 0, 0, false);
        co_await Seconds(delay);
        continue;
      }
      if (showHighlightPanel) ShowHighlightPanel();
      for (int reel = 0; reel < pay.reelPositionList.size(); ++reel) {
        for (const int row : pay.reelPositionList[reel]) {
          m_ReelController->GetReel(reel).GetSymbol(row).SetState(SymbolState::HIT);
          co_await Seconds(delay);
        }
      }
    }
    co_await NextFrame();  // A pass of pays that all pass over still yields.
  }
}

void Slot102::StartLoopHitSymbolsAndDrawPaylines() {
  // A result that was skipped with CLEAR gets no replay.
  if (m_IsResultSkip && resultSkipType == ResultSkipType::CLEAR) return;
  if (!m_CurrentSpinResult || loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) return;
  // The replay loops for as long as there are pays, so the old one has to be stopped or two would
  // draw over each other.
  StopLoopHitSymbolsAndDrawPaylines();
  m_HitSymbolsAndDrawPaylinesSeq = StartRoutine(HitSymbolsAndDrawPaylinesSequence(
      symbolAnimationTime, hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES, true));
}

// ---- Popups

Routine Slot102::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  PlaySound("FreeSpininit");
  co_await ShowNewPopupWith<Slot102_FreeSpinPopup>(
      *this, PopupEntry{.templateName = "Slot102_FreespinIntro", .dim = 0.5f},
      [this](Slot102_FreeSpinPopup& popup) {
        popup.Init(model->freeSpins.Get(), kFreeSpinPopupSeconds, {this, [this] {
                                                                     // Mode and backgrounds change as the popup closes,
                                                                     // so the normal game stays behind it until then.
                                                                     SetMode(freespinMode);
                                                                     SetBackgrounds(true);
                                                                   }});
      });
  co_await NextFrame();
}

Routine Slot102::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  PlaySound("TotalPopupSFX");
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  // Read before the popup is made and captured by value, along with the winCoins parameter, which
  // hides the member of that name here.
  const Coins totalBet = model->totalBet.Get();
  co_await ShowNewPopupWith<Slot102_FreeResultPopup>(
      *this, PopupEntry{.templateName = "Slot102_FreespinCongrats", .dim = 0.5f},
      [this, winCoins, totalBet](Slot102_FreeResultPopup& popup) {
        popup.Init(winCoins, totalBet, SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME,
                   {this, [this] {
                      // Forgets the wilds of the run's last spin, or they would take off in the
                      // first spin of the next run.
                      wildMoveStartInfo.clear();
                      SetBackgrounds(false);
                    }});
      });
}

// Spins added to a run have a popup of their own.
Routine Slot102::OpenExtraPopup() {
  // Closes by itself after 4 seconds. The run is already under way, so there is no close callback
  // and no change of mode.
  co_await ShowNewPopup<Slot102_ExtraPopup>(
      *this, PopupEntry{.templateName = "Slot102_ExtraPopup", .dim = 0.5f}, kExtraPopupSeconds);
}

}  // namespace lumora
