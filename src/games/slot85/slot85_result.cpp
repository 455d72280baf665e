// The result: the coins, the pick board, the win display, the wheel, the free spins and their
// popups.

#include <memory>

#include "framework/sound/sound_manager.h"
#include "games/slot85/slot85.h"
#include "games/slot85/slot85_displays.h"
#include "games/slot85/slot85_pick.h"
#include "games/slot85/slot85_popups.h"
#include "games/slot85/slot85_wheel.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kWheelPopupSeconds = 240;
constexpr float kRunPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;
constexpr float kMusicFade = 0.5f;
// The pick board's counter grows by this much a frame, not a second: it picks for the player
// after some 3,000 frames, and then about every 0.1 s.
constexpr float kPickCounterStep = 0.1f;
constexpr float kAfterAutoPick = 0.1f;

}  // namespace

// Coins and the pick board come before the win display; the wheel after it, before the credit.
Routine Slot85::ResultState() {
  const SpinResult spin = MakeResultCurrent();
  _savedTotalFreespinWinCoin = model->totalFreespinWinCoin.Get();
  if (_hasCoinSym) co_await ShowCoinTrigger();
  if (_hasBonus) co_await BonusCoroutine();

  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  // The wheel counts its coins into the run's total again as it turns.
  const bool inRun = model->isFreeSpin.Get() || model->isFreeSpinStart.Get();
  if (inRun && _savedTotalFreespinWinCoin != 0) {
    model->totalFreespinWinCoin.Set(
        CoinsLess(_savedTotalFreespinWinCoin, _wheelInfo.TotalWheelCoin()));
  }
  // The big win weighs the lines and the pick, never the wheel.
  StartBigWin(spin.totalWinCoinExceptNotExistLine + _wheelInfo.BonusCoin());
  m_IsResultSkip = false;
  co_await Inline(ShowWins(spin));
  co_await Inline(AwaitBigWin());
  EndWinDisplay();

  if (_hasWheel) {
    StopLoopHitSymbolsAndDrawPaylines();
    PlaySFX(_sfxAlarm);
    co_await ShowScatterSymbols();
    co_await WheelCoroutine();
  }
  // The model adds each answer's win to the run's total, so the wheel's coins go back in before
  // the next spin, not only at the end of the run.
  if (inRun && _savedTotalFreespinWinCoin != 0) {
    model->totalFreespinWinCoin.Set(_savedTotalFreespinWinCoin);
  }

  co_await Inline(PayResult(spin, spin.totalEarnCoin));
  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(spin);
    m_State = SlotState::EndResultState;
    co_return;
  }

  const bool normal = !model->isFreeSpin.Get() || model->isFreeSpinEnd.Get();
  // After a pick the mode's music comes back. A wheel leaves the music stopped until the mode
  // changes.
  SetMode(normal ? normalMode : freespinMode, /*force=*/_hasBonus);
  ReplayWinsIfAtRest();
  m_State = SlotState::EndResultState;
}

// With a multiplier display the amounts are left out.
WinDisplay Slot85::WinDisplayFor(const SpinResult& result) {
  if (multiplyType != ResultMultiplyAnimationType::NONE) return WinDisplay::WithoutAmounts;
  return VeskSlotMachine::WinDisplayFor(result);
}

WinAmounts Slot85::WinAmountsOf(const SpinResult& result) const {
  return WinShownOf(
      result, winCoinsType, _wheelInfo.BonusCoin(), _wheelInfo.TotalWheelCoin(),
      model->isFreeSpin.Get() ? std::optional(model->totalFreespinWinCoin.Get()) : std::nullopt);
}

// `totalEarnCoin` holds the pick's pay already; the lines alone do not. A run's total holds this
// spin's pays but the wheel's, which the result took out for the wheel to count.
WinAmounts Slot85::WinShownOf(const SpinResult& result, ResultWincoinsType type, Coins bonusCoin,
                              Coins wheelCoin, std::optional<Coins> runTotal) {
  const Coins coins = type == ResultWincoinsType::PAYLINES
                          ? result.totalWinCoinExceptNotExistLine + bonusCoin
                          : result.totalEarnCoin;
  if (!runTotal) return {coins, coins};
  return {coins, CoinsLessPlus(*runTotal, CoinsLess(result.totalEarnCoin, wheelCoin), coins)};
}

// ---- The pick board

Routine Slot85::BonusCoroutine() {
  _isEnterPickPopup = true;
  if (_progressiveHUD) _progressiveHUD->UpdateAnimation(Slot85_ProgressiveHUD::SkelType::PickStart);
  const auto board = std::make_shared<Ref<Slot85_PickPopup>>();
  const RoutineHandle shown = StartRoutine(ShowNewPopupWith<Slot85_PickPopup>(
      *this, PopupEntry{.templateName = POPUP_PICK_POPUP, .dim = 0},
      [this, board](Slot85_PickPopup& popup) {
        *board = &popup;
        if (_progressiveHUD) _progressiveHUD->HideFreespinBoard();
        popup.OpenPick(_wheelInfo.BonusIndex(), _wheelInfo.BonusCoin(), model->totalBet.Get(),
                       JACKPOT_CHOICE_AUTO_CLOSE_TIME,
                       {this,
                        [this](bool complete) {
                          if (complete && _progressiveHUD) {
                            _progressiveHUD->UpdateAnimation(
                                Slot85_ProgressiveHUD::SkelType::pickResult, _wheelInfo.BonusCoin(),
                                /*loop=*/true);
                          }
                        }},
                       {});
      }));
  float counter = 0;
  m_IsStepSkip = false;
  while (shown.IsRunning()) {
    if (counter > JACKPOT_CHOICE_AUTO_CLOSE_TIME || m_IsStepSkip) {
      if (*board && (*board)->IsReady()) (*board)->PickItem();
      co_await Seconds(kAfterAutoPick);
      m_IsStepSkip = false;
    }
    co_await NextFrame();
    counter += kPickCounterStep;
  }
  if (InFreeSpinsAfterTheFirst() && _progressiveHUD) _progressiveHUD->ShowFreespinBoard();
  _isEnterPickPopup = false;
  co_await NextFrame();
}

// ---- The wheel

Routine Slot85::WheelCoroutine() {
  const int scatters = GetScatterCount();
  SoundManager::Instance().StopBGM();
  co_await ShowNewPopupWith<Slot85_WheelPopup>(
      *this, PopupEntry{.templateName = POPUP_WHEEL_POPUP, .dim = 0},
      [this, scatters](Slot85_WheelPopup& popup) {
        popup.Open(scatters, _wheelInfo, model, kWheelPopupSeconds,
                   {this, [this](Coins shown) { OnWinSpin(shown); }}, {});
      });
  co_await NextFrame();
}

// ---- Free spins

// No scatter display precedes the start's popup; the saved total comes back for the result's.
Routine Slot85::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    if (activeFreespinHudAfterPopup) {
      co_await OpenFreeGamePopup();
      ShowFreeSpinCounts();
      SetMode(freespinMode, /*force=*/true);
    } else {
      SetMode(freespinMode, /*force=*/true);
      ShowFreeSpinCounts();
      co_await OpenFreeGamePopup();
    }
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    if (_savedTotalFreespinWinCoin != 0)
      model->totalFreespinWinCoin.Set(_savedTotalFreespinWinCoin);
    co_await EndFreeSpins();
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await AddFreeSpins();
  }
}

Routine Slot85::OpenFreeGamePopup() {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  co_await ShowNewPopup<Slot85_FreespinIntro>(
      *this, PopupEntry{.templateName = POPUP_FREE_START, .dim = 0}, model->freeSpins.Get(),
      kRunPopupSeconds);
  PlayFreespinBGM();
  co_await NextFrame();
}

Routine Slot85::OpenExtraPopup() {
  const int spins =
      model->isExtraFreeSpinStart.Get() ? model->extraFreeSpins.Get() : model->freeSpins.Get();
  co_await ShowNewPopup<Slot85_FreespinMore>(
      *this, PopupEntry{.templateName = POPUP_FREE_RETRIGGER, .dim = 0}, spins, kExtraPopupSeconds);
  co_await NextFrame();
}

Routine Slot85::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
  const Coins totalBet = model->totalBet.Get();
  co_await ShowNewPopupWith<Slot85_FreespinResult>(
      *this, PopupEntry{.templateName = POPUP_FREE_END, .dim = 0},
      [winCoins, totalBet](Slot85_FreespinResult& popup) {
        popup.Init(winCoins, totalBet, kRunPopupSeconds, {}, winCoins < totalBet);
      });
}

// The scatters that were put back light again and again, without a sound, until the next spin.
Routine Slot85::ShowScatterSymbolsMute() {
  ResetSymbols(/*hideHighlightSymbols=*/false);
  ShowHighlightPanel();
  _loopScatterCoroutine.Start(*this, ScatterCells());
  co_await NextFrame();
}

}  // namespace lumora
