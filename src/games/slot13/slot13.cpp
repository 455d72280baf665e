#include "games/slot13/slot13.h"

#include "games/slot13/slot13_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {

LUMORA_COMPONENT(Slot13);
LUMORA_COMPONENT(Slot1013);

void Slot13::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("instantWinCoinHUD", instantWinCoinHUD);
  b.Field("freeSpinInfo", m_info.freeSpinInfo);
  b.Field("normalSpinInfo", m_info.normalSpinInfo);
  b.Field("HitBoxs", HitBoxs);
  b.Field("ReelAccEffect", ReelAccEffect);
  b.Field("ReelStopSFX", ReelStopSFX);
  b.Field("FreegameStep1", FreegameStep1);
  b.Field("FreegameStep2", FreegameStep2);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Field("ScatterSymbolSFX", ScatterSymbolSFX);
  b.Field("WildSymbolSFX", WildSymbolSFX);
  b.Handler("OnStartReelAccHandler", &Slot13::OnStartReelAccHandler);
}

void Slot13::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  AddCachedAllSound();
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot13_FreespinsPopup"},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot13_FreespinsResultPopup"}};
  CachePopups(*this, kPopups);
  activeFreespinHudAfterPopup = true;
}

void Slot13::AddCachedAllSound() {
  SoundManager::Instance().AddCachedAudioClip({ReelStopSFX, ScatterSymbolSFX, ReelAccEffect});
}

void Slot13::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSFX(ReelAccEffect);
  PlaySFX(ReelAccEffect);
}

// ---- The spin

Routine Slot13::SpinState() {
  m_scatters.Reset();
  HideHitbox();
  SetMultiplePaylineColor(PAYLINE_COLOR::WHITE);
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot13::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot13::HandlingReentryFreespins() {
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) m_info.Show(*this, true);
  VeskSlotMachine::HandlingReentryFreespins();
}

void Slot13::OnReelSlowdownEndHandler(int /*reelIndex*/, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  PlaySFX(ReelStopSFX);
}

void Slot13::StopSpin(bool forceStop) {
  VeskSlotMachine::StopSpin(forceStop);
  if (IsMultiple()) {
    m_IsStepSkip = false;
    m_IsResultSkip = false;
  }
}

bool Slot13::IsMultiple() const {
  if (!model->spinResult) return false;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line >= 0 && (pay.oriPay < pay.pay || pay.multiply > 1)) return true;
  }
  return false;
}

// ---- The result

// A jackpot takes the place of the whole win display. A multiplied win is shown before its big-win
// popup, which any other win opens beside the display.
Routine Slot13::ResultState() {
  const SpinResult result = BeginResult();
  if (result.jackpot > 0) {
    WeighWin(WinOf(result));
    StartBeside(OpenJackpotPopup(result));
    co_await Inline(AwaitBigWin());
  } else if (IsMultiple()) {
    co_await Inline(ShowWinsThenBigWin(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) PlaySFX(FreegameStep1, {.endTime = kFreegameStep1Seconds});
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

Routine Slot13::OpenJackpotPopup(SpinResult result) {
  co_await SlotMachine::OpenJackpotPopup(result.totalWinCoin);
}

// ---- Free spins

Routine Slot13::OpenFreeGamePopup() {
  SoundManager::Instance().StopBGM();
  PlaySFX(FreegameStep2);
  co_await ShowPopup<Slot13_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false,
                                            SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
  PlayFreespinBGM();
}

Routine Slot13::OpenExtraPopup() {
  co_await ShowPopup<Slot13_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/true,
                                            SLOT_EXTRA_POPUP_AUTOCLOSE_TIME);
}

Routine Slot13::OpenFreespinsResultPopup() {
  SoundManager::Instance().StopBGM();
  PlaySFX(TotalPopupSFX);
  co_await ShowPopup<Slot13_FreeSpinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  m_info.Show(*this, false);
  HideHitbox();
}

}  // namespace lumora
