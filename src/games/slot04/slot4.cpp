#include "games/slot04/slot4.h"

#include "games/slot04/slot4_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 5;

}  // namespace

LUMORA_COMPONENT(Slot4);
LUMORA_COMPONENT(Slot1004);
LUMORA_COMPONENT(Slot4_FreespinsPopup);
LUMORA_COMPONENT(Slot4_FreespinsResultPopup);

void Slot4::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("ScatterWaitSFX", ScatterWaitSFX);
  b.Field("FreespinAlarmSFX", FreespinAlarmSFX);
  b.Field("FreespinPopupSFX", FreespinPopupSFX);
  b.Field("FreespinWinSFX", FreespinWinSFX);
  b.Field("FreespinEndSFX", FreespinEndSFX);
  b.Field("WildSFXList", WildSFXList);
}

void Slot4::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot4_FreespinsPopup"},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot4_FreespinsResultPopup"}};
  CachePopups(*this, kPopups);
  SoundManager::Instance().AddCachedAudioClip(WildSFXList);
}

void Slot4::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0) {
    wildCount = 0;
    scatterPaylines.Reset(model->paylines, model->board());
  }
  const SFXAudioClipInfo landing = LandingSound(reel);
  PlaySFX(landing.audioClip && !m_ReelController->IsForceStop() ? landing : stopSFX);
}

SFXAudioClipInfo Slot4::LandingSound(const Reel& reel) {
  const int wildsBefore = wildCount;
  bool hasWaitingScatter = false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel, {.innerRowsOnly = true})) {
    if (symbol->ID() == SCATTER_SYMBOL_INDEX) {
      hasWaitingScatter |= scatterPaylines.AnyThrough(cell);
    } else {
      scatterPaylines.CloseThrough(cell);
      if (symbol->ID() & WILD_SYMBOL_INDEX) ++wildCount;
    }
  }
  if (hasWaitingScatter) return ScatterWaitSFX;
  return wildCount > wildsBefore ? NextWildSound() : SFXAudioClipInfo{};
}

SFXAudioClipInfo Slot4::NextWildSound() {
  const int soundCount = static_cast<int>(WildSFXList.size());
  if (soundCount > 0 && wildCount > soundCount) wildCount %= soundCount;
  return SoundAt(WildSFXList, wildCount - 1);
}

// The big-win popup follows the win display here, instead of preceding it.
Routine Slot4::ResultState() {
  const SpinResult result = TakeResult();
  co_await Inline(ShowWinsThenBigWin(result));
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) ClearPaylines();
  co_await Inline(SettleResult(result));
}

Routine Slot4::OpenFreeGamePopup() {
  return AnnounceSpins(/*isExtra=*/false, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
}

Routine Slot4::OpenExtraPopup() { return AnnounceSpins(/*isExtra=*/true, kExtraPopupSeconds); }

Routine Slot4::AnnounceSpins(bool isExtra, float autoCloseDelay) {
  StopScatterSFX();
  PlaySFX(FreespinPopupSFX);
  co_await ShowPopup<Slot4_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, isExtra, autoCloseDelay);
}

Routine Slot4::OpenFreespinsResultPopup() {
  const Coins win = model->totalFreespinWinCoin.Get();
  PlaySFX(win != 0 ? FreespinWinSFX : FreespinEndSFX);
  co_await ShowPopup<Slot4_FreespinsResultPopup>(SLOT_FREESPINSRESULT_POPUP_ID, win,
                                                 model->totalBet.Get(),
                                                 SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
}

void Slot4::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
