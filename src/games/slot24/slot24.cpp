#include "games/slot24/slot24.h"

#include "games/slot24/slot24_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {

LUMORA_COMPONENT(Slot24);
LUMORA_COMPONENT(Slot24_FreeSpinStartPopup);
LUMORA_COMPONENT(Slot24_FreeSpinResultPopup);
LUMORA_COMPONENT(Slot24_Paytable);

void Slot24::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_sfxPopupFreeGame", _sfxPopupFreeGame);
  b.Field("_sfxPopupTotalWin", _sfxPopupTotalWin);
  b.Field("ScatterSymbolSFX", ScatterSymbolSFX);
  b.Field("High_1_SFX", High_1_SFX);
  b.Field("High_2_SFX", High_2_SFX);
  b.Field("High_3_SFX", High_3_SFX);
  b.Field("WildSymbolSFX", WildSymbolSFX);
  b.Field("_sfxScatterArr", _sfxScatterArr);
}

void Slot24_FreeSpinResultPopup::Bind(Binder& b) {
  GradedResultPopup::Bind(b);
  b.Field("_closeButton", _closeButton);
}

void Slot24::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  m_scatters = LandingCue({.symbol = IsId(SCATTER_SYMBOL_INDEX),
                           .lights = ChainOver({0, 1, 2}),
                           .scan = {.innerRowsOnly = true},
                           .sounds = _sfxScatterArr,
                           .soundIndex = [](const LandingTally& t) { return t.reel; },
                           .quietOnForcedStop = false});
}

void Slot24::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {
      // Its one opener shows it at half dim.
      {POPUP_FREESPIN_START_ID, POPUP_FREESPIN_START_ID, 0.5f},
      {POPUP_FREESPIN_RESULT_ID, POPUP_FREESPIN_RESULT_ID, 0.5f}};
  CachePopups(*this, kPopups);
  AddCachedAllSound();
}

void Slot24::AddCachedAllSound() {
  SoundList sounds = {ScatterSymbolSFX};
  sounds.insert(sounds.end(), _sfxScatterArr.begin(), _sfxScatterArr.end());
  SoundManager::Instance().AddCachedAudioClip(sounds);
}

// ---- The spin

Routine Slot24::SpinState() {
  for (const SFXAudioClipInfo* sound : {&High_1_SFX, &High_2_SFX, &High_3_SFX, &WildSymbolSFX}) {
    StopSFX(*sound);
  }
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot24::OnReelEndHandler(int /*reelIndex*/, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
}

void Slot24::ResetExpectArr() { m_scatters.Reset(); }

int Slot24::FindScatter(int reelIndex) const {
  if (!m_CurrentSpinResult && !model->spinResult) return -1;
  const SpinResult& result = model->spinResult ? *model->spinResult : *m_CurrentSpinResult;
  const SharedList<int> column = result.symbols.Get(reelIndex);
  const int rows = model->reelRow();
  for (int fromTop = 1; fromTop <= rows - 2; ++fromTop) {
    if (column.Get(fromTop, 0) == SCATTER_SYMBOL_INDEX) return rows - 1 - fromTop;
  }
  return -1;
}

// ---- The win

void Slot24::PlayWinAndStopSFXSequence() {
  VeskSlotMachine::PlayWinAndStopSFXSequence();
  if (!m_CurrentSpinResult) return;
  const int best = BestHighSymbol(HitCellsOf(*m_CurrentSpinResult));
  bool hasWild = false;  // Anywhere on the screen.
  for (const SharedList<int>& column : m_CurrentSpinResult->symbols) {
    for (const int id : column) hasWild = hasWild || id == WILD_SYMBOL_INDEX;
  }
  if (best == kHighSymbols[2]) {
    PlaySFX(High_3_SFX);
  } else if (best == kHighSymbols[1]) {
    PlaySFX(High_2_SFX);
  } else if (best == kHighSymbols[0]) {
    PlaySFX(High_1_SFX);
  } else if (hasWild) {
    PlaySFX(WildSymbolSFX);
  }
}

int Slot24::BestHighSymbol(const RowsByReel& hits) const {
  int best = -1;
  const int reels = m_ReelController->GetCount();
  for (const int row : hits.Get(0)) {
    int id = m_ReelController->GetReel(0).GetSymbol(row).ID();
    for (int reel = 1; id == WILD_SYMBOL_INDEX && reel < reels; ++reel) {
      id = m_ReelController->GetReel(reel).GetSymbol(row).ID();
    }
    if (id >= kHighSymbols[0] && id <= kHighSymbols[2] && id > best) best = id;
  }
  return best;
}

// ---- Free spins

Routine Slot24::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySFX(ScatterSymbolSFX);
  co_await ShowScatterSymbols();
  co_await Inline(AnnounceFreeSpins());
  co_await Seconds(freeSpinStartDelay);
}

// The suns light again, with their sound, over the restored screen.
void Slot24::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  StartRoutine(ShowScatterSymbols());
}

void Slot24::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

Routine Slot24::OpenFreeGamePopup() { co_await WithMusicPaused(ShowFreeGamePopup()); }

Routine Slot24::ShowFreeGamePopup() {
  PlaySFX(_sfxPopupFreeGame);
  co_await ShowPopup<Slot24_FreeSpinStartPopup>(POPUP_FREESPIN_START_ID,
                                                SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
}

// The popup shows the model's total of the run.
Routine Slot24::FreeSpinsResultPopupCoroutine(Coins /*winCoins*/) {
  co_await WithMusicPaused(ShowResultPopup());
  OnFreespinDisplayActive(false);
}

Routine Slot24::ShowResultPopup() {
  PlaySFX(_sfxPopupTotalWin);
  co_await ShowPopup<Slot24_FreeSpinResultPopup>(
      POPUP_FREESPIN_RESULT_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
}

}  // namespace lumora
