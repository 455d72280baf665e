// The result: the coins of a running respin, the win display, the wheel between it and the
// payout, and the free spins.

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot83/slot83.h"
#include "games/slot83/slot83_displays.h"
#include "games/slot83/slot83_wheel.h"
#include "slot/engine/machine/win_amounts.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kCoinsLanding = 1;
constexpr float kAfterRunPopup = 0.5f;
constexpr float kWheelPopupGoes = 1;
constexpr float kAfterRespinEnd = 1;
constexpr float kMusicFade = 0.5f;
constexpr float kRunPopupSeconds = 30;
constexpr float kExtraPopupSeconds = 3;

}  // namespace

// The big win opens beside the win display. A coin respin's last result first shows its
// jackpot; then the wheel turns, and its coins are shown before the spin is paid.
Routine Slot83::ResultState() {
  const std::string modeAtStart = GetMode();
  bigWinCoroutine.reset();
  _savedTotalFreespinWinCoin = model->totalFreespinWinCoin.Get();
  const SpinResult result = TakeResult();
  ResetSymbolsForResult();

  if (_prevRespinCnt >= 1) {
    _hasCoin = false;
    MoveCoinsCoroutine();
    if (_hasCoin) co_await Seconds(kCoinsLanding);
  }

  // The run's total leaves the wheel's coins out until the wheel has shown them.
  if (model->isFreeSpin.Get() && _savedTotalFreespinWinCoin != 0) {
    model->totalFreespinWinCoin.Set(CoinsLess(_savedTotalFreespinWinCoin, _wheelInfo.WheelCoin()));
  }
  StartBigWin(WinOf(result));
  m_IsResultSkip = false;
  co_await Inline(ShowWins(result));
  if (_isRespinEnd) co_await RespinEndCoroutine();
  co_await Inline(AwaitBigWin());
  EndWinDisplay();

  if (_wheelInfo.HasWheel()) {
    StopLoopHitSymbolsAndDrawPaylines();
    ClearPaylines();
    SoundManager::Instance().StopBGM();
    PlaySFX(_sfxAlaram);
    co_await ShowScatterSymbols();
    co_await OpenWheelPopup();
    SoundManager::Instance().StopBGM();
    if (result.respin == NUM_RESPIN) {
      SaveBonusBoard();
      m_boardSavedForRespin = true;
      FillRespinReelsWithCoins();
    }
    co_await NextFrame();
    co_await ShowWheelCoins(result);
  }
  // What was left out of the run's total is in it again, for the spins to come.
  if (model->isFreeSpin.Get() && _savedTotalFreespinWinCoin != 0) {
    model->totalFreespinWinCoin.Set(_savedTotalFreespinWinCoin);
  }

  co_await Inline(PayResult(result, result.totalEarnCoin));

  if (result.respin == NUM_RESPIN) {
    co_await RespinCoroutine(result);
  } else {
    if (!model->isRespin() || model->isRespinEnd) {
      const std::string mode = model->FreeSpinsContinue() ? freespinMode : normalMode;
      SetMode(mode);
      if (_wheelInfo.HasWheel() && GetMode() == modeAtStart) OnChangeMode(mode);
      if (_isRespinEnd) {
        if (_bonusHUD) _bonusHUD->SetMode(mode);
        if (_reelHUD) _reelHUD->SetMode(mode);
      }
    } else {
      SetMode(BONUS_MODE);
      if (_bonusHUD) _bonusHUD->SetMode(BONUS_MODE);
      if (_reelHUD) _reelHUD->SetMode(BONUS_MODE);
    }
    if (!model->isRespinEnd) ReplayWinsIfAtRest();
  }

  _prevRespinCnt = result.respin;
  if (_prevRespinCnt > 0 && _bonusHUD) _bonusHUD->UpdateCount(_prevRespinCnt - 1);
  if (_isRespinEnd) co_await Seconds(kAfterRespinEnd);
  m_State = SlotState::EndResultState;
}

// The wheel's coins: in the big-win popup, or on the win box with what the spin has shown.
Routine Slot83::ShowWheelCoins(SpinResult result) {
  const Coins coins = _wheelInfo.WheelCoin();
  if (coins == 0) co_return;
  if (IsBigWin(coins)) {
    _isBigwin = true;
    co_await OpenBigwinPopup(coins);
    co_return;
  }
  const bool inRun = model->isFreeSpin.Get() || model->isFreeSpinStart.Get();
  const Coins shown =
      inRun ? model->totalFreespinWinCoin.Get() : result.totalWinCoinExceptNotExistLine;
  OnWinSpin(coins + shown);
  co_await PlayWinSFXCoroutine();
}

Routine Slot83::CloseLeftoverWheelPopup() {
  const Ref<Slot83_WheelPopup> wheel = PopupManager::Instance().GetPopup<Slot83_WheelPopup>();
  if (!wheel) co_return;
  wheel->Close();
  co_await Seconds(kWheelPopupGoes);
}

// ---- Free spins

// The start announces the run before its counter shows; spins added are told as the run's kind.
Routine Slot83::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
    SetMode(freespinMode);
    co_await Seconds(freeSpinStartDelay);
    co_await Seconds(kAfterRunPopup);
    co_await CloseLeftoverWheelPopup();
  } else if (model->isFreeSpinEnd.Get()) {
    if (_savedTotalFreespinWinCoin != 0) {
      model->totalFreespinWinCoin.Set(_savedTotalFreespinWinCoin);
    }
    co_await EndFreeSpins();
  } else if (model->isExtraFreeSpinStart.Get()) {
    ResetSymbols(true);
    if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) {
      ShowFreeSpinCounts();
    } else {
      co_await ShowExtraSymbols();
    }
    co_await OpenExtraPopup();
    co_await Seconds(kAfterRunPopup);
    co_await CloseLeftoverWheelPopup();
  }
}

RunPopups Slot83::GetRunPopups() const {
  return {
      .start = {.templateName = POPUP_FREE_START, .cached = false, .closeAfter = kRunPopupSeconds},
      .extra = {.templateName = POPUP_FREE_RETRIGGER,
                .cached = false,
                .closeAfter = kExtraPopupSeconds},
      .result = {.templateName = POPUP_FREE_END, .cached = false, .closeAfter = kRunPopupSeconds}};
}

// The music fades as the start and the result open.
void Slot83::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  if (kind != RunPopupKind::Extra) SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFade);
}

// The popup of spins added shows the run's kind, as the server sends it.
Routine Slot83::OpenExtraPopup() {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Extra);
  facts.spins = model->freekind.Get();
  co_await ShowRunPopup(facts);
}

Routine Slot83::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  co_await ShowRunPopup(facts);
}

}  // namespace lumora
