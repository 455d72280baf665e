// The result: the order of its steps, the jackpots and the popups of free spins.

#include "framework/sound/sound_manager.h"
#include "games/slot68/slot68.h"
#include "games/slot68/slot68_displays.h"
#include "games/slot68/slot68_popups.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kMusicFade = 0.5f;
constexpr float kJackpotPopupSeconds = 30;
constexpr float kGrandColumnStep = 0.1f;
constexpr float kGrandHold = 1.5f;
constexpr float kGrandShown = 2;

}  // namespace

Slot68::JackpotType Slot68::GetJackpotType() const {
  if (!m_CurrentSpinResult) return JackpotType::NONE;
  const JackpotPay found =
      FindJackpotPay(model->progs.Get(), m_CurrentSpinResult->paylineHitDataList);
  return found.IsWon() ? static_cast<JackpotType>(found.tier) : JackpotType::NONE;
}

Coins Slot68::GetJackpotCoin(JackpotType jackpotType) const {
  if (jackpotType == JackpotType::NONE || !m_CurrentSpinResult) return 0;
  // An answer without amounts leaves those that were shown.
  const Progs& progs = m_CurrentSpinResult->progs ? m_CurrentSpinResult->progs : model->progs.Get();
  return progs.Get(static_cast<int>(jackpotType), 0);
}

// The grand jackpot's show, or else at the end of the respins the collection, comes before the
// win display, beside which the big win opens; a jackpot spin never shows the big win. The
// respins credit their run once it is over.
Routine Slot68::ResultState() {
  bigWinCoroutine.reset();
  StopLoopRespinBucks();
  const SpinResult result = MakeResultCurrent();
  const JackpotType jackpot = GetJackpotType();
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  const bool respinEnd = model->isRespinEnd;
  if (jackpot == JackpotType::GRAND) {
    co_await JackpotCoroutine();
  } else if (respinEnd) {
    co_await RespinEndCoroutine(result);
  }

  WeighWin(result.totalEarnCoin);
  if (result.jackpot < 1 && _isBigwin) {
    const bool runTotal = !model->isFreeSpin.Get() && respinEnd;
    StartBeside(OpenBigwinPopup(runTotal ? model->totalRespinWinCoin.Get() : result.totalEarnCoin));
  }
  m_IsResultSkip = false;
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());

  if (respinEnd) {
    _isRespinSection = false;
    ChangeNormalReel();
    if (_topBoard) _topBoard->OnRespinActive(false);
    totalRespinCoin = 0;
    m_held.Clear();
  }
  EndWinDisplay();

  if (model->isFreeSpin.Get()) {
    if (!(model->respin > 0 && result.freeIndex == 0)) {
      if (model->isFreeSpinStart.Get()) PlaySound("sfxAlaram");
      co_await FreespinCoroutine(result);
    }
  } else if (!model->isFreeSpinStart.Get() && !model->isRespinTrigger()) {
    // A respin's own win is paid with the run's total at its end, and only there.
    EarnCoin(respinEnd ? model->totalRespinWinCoin.Get() : result.totalEarnCoin);
  }

  if (model->isRespinStart) {
    _isRespinSection = true;
    if (model->isFreeSpinStart.Get()) SaveSymbols();
    co_await RespinCoroutine(result);
    m_State = SlotState::EndResultState;
    co_return;
  }
  if (model->isRespinTrigger()) {
    co_await AddedStickyCoroutine();
  } else {
    SetModeForNextSpin();
  }

  if (respinEnd) {
    StartLoopHitBucks();
  } else if ((!model->isFreeSpin.Get() ||
              (model->isFreeSpinEnd.Get() && !saveBeforeFreespinSymbols)) &&
             !model->activateAutoSpin.Get()) {
    StartLoopHitSymbolsAndDrawPaylines();
  }
  m_State = SlotState::EndResultState;
}

void Slot68::OnResultSkip() {
  VeskSlotMachine::OnResultSkip();
  if (_topBoard) _topBoard->SkipTotalRespinCoin();
}

// ---- Jackpots

// Every cell turns to the grand jewel, then its popup.
Routine Slot68::JackpotCoroutine() {
  SoundManager::Instance().StopBGM();
  PlaySound("sfxGrand");
  co_await ChangeBucksSymbolState(SymbolState::ETC_2, kGrandColumnStep);
  co_await Seconds(kGrandHold);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      reel->SetSymbol(row, BUCKS_SYMBOL_GRAND).SetState(SymbolState::NORMAL);
    }
  }
  co_await ChangeBucksSymbolState(SymbolState::JACKPOT, 0);
  co_await Seconds(kGrandShown);
  co_await OpenJackpotPopup(JackpotType::GRAND, 0);
}

// Column by column: the rows of a reel, or the three cells under a column of the board.
Routine Slot68::ChangeBucksSymbolState(SymbolState state, float delay) {
  const bool board = _reelControllerRespin && m_ReelController == _reelControllerRespin;
  if (!m_ReelController->GetNode().IsActiveSelf()) co_return;
  for (int column = 0; column < kColumns; ++column) {
    if (board) {
      for (int row = 0; row < kRows; ++row) {
        if (Reel* cell = CellReel(row + kRows * column)) cell->GetSymbol(0, true).SetState(state);
      }
    } else if (column < m_ReelController->GetCount()) {
      const Reel& reel = m_ReelController->GetReel(column);
      for (int row = 0; row < reel.activeSymbolCount(); ++row) reel.GetSymbol(row).SetState(state);
    }
    if (delay > 0) co_await Seconds(delay);
  }
}

// The board shows the won jackpot, the coins count up, then the jackpot's own popup. Every
// jackpot but the grand lets the board go as its popup closes; the grand keeps it until the
// next spin.
Routine Slot68::OpenJackpotPopup(JackpotType jackpotType, Coins winCoin) {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  if (_topBoard) _topBoard->StartJackpotAnimation(jackpotType);
  co_await OpenCoinUpPopup(winCoin == 0 ? GetJackpotCoin(jackpotType) : winCoin, /*sound=*/true, {},
                           {});
  const Coins amount = GetJackpotCoin(jackpotType);
  const Coins totalBet = model->totalBet.Get();
  co_await ShowNewPopupWith<Slot68_JackpotPopup>(
      *this, POPUP_JACKPOT, [this, jackpotType, amount, totalBet](Slot68_JackpotPopup& popup) {
        PlaySound("sfxJackpotPopup");
        if (_topBoard) _topBoard->SkipTotalRespinCoin();
        popup.Init(jackpotType, amount, totalBet, kJackpotPopupSeconds,
                   {this,
                    [this, jackpotType](AutoClosePopup::CloseType) {
                      if (jackpotType != JackpotType::GRAND && _topBoard) {
                        _topBoard->StopJackpotAnimation();
                      }
                    }},
                   amount < totalBet);
      });
  UpdateJackpotProgress();
}

// ---- Free spins

RunPopups Slot68::GetRunPopups() const {
  return {.start = {.templateName = POPUP_FREE_START,
                    .cached = false,
                    .sound = "sfxFreeStartPopup",
                    .soundAsItShows = true,
                    .frameAfterClose = true},
          .extra = {.templateName = POPUP_FREE_RETRIGGER,
                    .cached = false,
                    .closeAfter = 3,
                    .sound = "sfxRespinPopup",
                    .soundAsItShows = true,
                    .frameAfterClose = true},
          .result = {.templateName = POPUP_FREE_END, .cached = false}};
}

// The music fades as each popup of the run opens; the run's total sounds only for a win of the
// total bet or more.
void Slot68::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
    SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  } else if (kind == RunPopupKind::Result) {
    SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
    if (model->totalFreespinWinCoin.Get() >= model->totalBet.Get()) PlaySound("sfxFreespinTotal");
  }
}

}  // namespace lumora
