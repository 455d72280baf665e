/*
 * Hooks scatter lights, win sounds and free spins into the base machine's flow. Entering the
 * machine builds the symbol tests and the landing cue that later steps use, and each reel's end
 * then feeds the cue. A win picks its extra sound from the hit symbols, and the next spin silences
 * it. The screen saved before a free-spin run is loaded again after it, with its scatters lit.
 */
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

void Slot24::Bind(Binder& b) { VeskSlotMachine::Bind(b); }

void Slot24_FreeSpinStartPopup::OnClosing() {
  AnnouncementPopup::OnClosing();
  if (!m_StartButton) return;
  m_StartButton->SetLocalScale(1);
  if (const Ref<Skeleton> pulse = m_StartButton->Get<Skeleton>()) {
    pulse->Play(kSlot24ButtonPulse, /*loop=*/true);
  }
}

void Slot24_FreeSpinResultPopup::Bind(Binder& b) {
  GradedResultPopup::Bind(b);
  b.Field("_closeButton", _closeButton);
}

void Slot24::OnSlotMachineEnter() {
  // The tests come first: the cue takes `m_isScatter` as its symbol, and an empty function there
  // would find no scatter.
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_isWild = OfRole(*this, SymbolRole::Wild);
  m_scatters = LandingCue({.symbol = m_isScatter,
                           .lights = ChainOver({0, 1, 2}),
                           .scan = {.innerRowsOnly = true},
                           .sounds = Sounds("_sfxScatterArr"),
                           .soundIndex = [](const LandingTally& t) { return t.reel; },
                           .quietOnForcedStop = false});
  VeskSlotMachine::OnSlotMachineEnter();
  AddCachedAllSound();
}

void Slot24::AddCachedAllSound() {
  SoundList sounds = {Sound("ScatterSymbolSFX")};
  const SoundList& suns = Sounds("_sfxScatterArr");
  sounds.insert(sounds.end(), suns.begin(), suns.end());
  SoundManager::Instance().AddCachedAudioClip(sounds);
}

// ---- The spin

Routine Slot24::SpinState() {
  // These are the sounds `PlayWinAndStopSFXSequence` may have left playing from the last win.
  for (const char* sound : {"High_1_SFX", "High_2_SFX", "High_3_SFX", "WildSymbolSFX"}) {
    StopSound(sound);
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
  // The result lists a column from the top, while the answer counts from the bottom. With 5 rows,
  // `fromTop` runs from 1 to 3 and gives rows 3 to 1, so the outer rows are never looked at.
  for (int fromTop = 1; fromTop <= rows - 2; ++fromTop) {
    if (m_isScatter(column.Get(fromTop, 0))) return rows - 1 - fromTop;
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
    for (const int id : column) hasWild = hasWild || m_isWild(id);
  }
  // One sound at most: a high symbol beats a wild, and the wild's sound is left for a screen
  // without a matching high symbol.
  if (best == kHighSymbols[2]) {
    PlaySound("High_3_SFX");
  } else if (best == kHighSymbols[1]) {
    PlaySound("High_2_SFX");
  } else if (best == kHighSymbols[0]) {
    PlaySound("High_1_SFX");
  } else if (hasWild) {
    PlaySound("WildSymbolSFX");
  }
}

// Reads the symbols at rest on the reels, starting from each hit row of reel 0 and following wilds
// along that same row. Wild, wild, 8 yields 8; a second row led by 4 leaves the best at 8. No hit
// on reel 0 yields -1.
int Slot24::BestHighSymbol(const RowsByReel& hits) const {
  int best = -1;
  const int reels = m_ReelController->GetCount();
  for (const int row : hits.Get(0)) {
    int id = m_ReelController->GetReel(0).GetSymbol(row).ID();
    for (int reel = 1; m_isWild(id) && reel < reels; ++reel) {
      id = m_ReelController->GetReel(reel).GetSymbol(row).ID();
    }
    if (id >= kHighSymbols[0] && id <= kHighSymbols[2] && id > best) best = id;
  }
  return best;
}

// ---- Free spins

Routine Slot24::StartFreeSpins() {
  // Must precede the run, whose spins replace the screen that `LoadSymbols` brings back.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySound("ScatterSymbolSFX");
  co_await ShowScatterSymbols();
  co_await Inline(AnnounceFreeSpins());
  co_await Seconds(freeSpinStartDelay);
}

// The suns light again, with their sound, over the restored screen.
void Slot24::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  // Started without waiting, so the restore returns while the scatters are still showing.
  StartRoutine(ShowScatterSymbols());
}

void Slot24::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  // Follows the base's load because it works on the symbols the reels hold by then.
  LightScatters(*m_ReelController);
}

RunPopups Slot24::GetRunPopups() const {
  return {.start = {.templateName = "Slot24_FreeSpinStartPopup",
                    .keepsCount = true,
                    .sound = "_sfxPopupFreeGame",
                    .music = PopupMusic::Pause},
          .result = {.templateName = "Slot24_FreeSpinResultPopup",
                     .sound = "_sfxPopupTotalWin",
                     .music = PopupMusic::Pause}};
}

// The popup shows the model's total of the run.
void Slot24::OnRunPopupClosed(RunPopupKind kind) {
  // The start popup closes through here too, and must leave the display on for the run.
  if (kind == RunPopupKind::Result) OnFreespinDisplayActive(false);
}

}  // namespace lumora
