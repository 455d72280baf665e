#include "games/slot50/slot50.h"

#include <array>

#include "framework/sound/sound_manager.h"
#include "games/slot50/slot50_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kPopupId[] = "FreespinsPopup";
constexpr float kFeatherSeconds = 4;
constexpr int kFeatherDraws = 4;  // A left feather, a right one, and twice nothing.
constexpr int kLastReel = 4;
constexpr std::array kMoonReels = {0, 2, 4};
constexpr float kStackedSeconds = 1;
constexpr float kOwlsSeconds = 1;
// Reel 0 waits longer where the next spin lays sticky wilds, for their light to be seen.
constexpr float kStickyStopDelay = 1.5f;
constexpr float kPlainStopDelay = 0.5f;
constexpr float kMusicFadeIn = 1;

}  // namespace

LUMORA_COMPONENT(Slot50);
LUMORA_COMPONENT(Slot50_FreespinsPopup);

void Slot50::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("leftNomalFeather", leftNomalFeather);
  b.Field("rightNomalFeather", rightNomalFeather);
  b.Field("leftFreespinFeather", leftFreespinFeather);
  b.Field("rightFreespinFeather", rightFreespinFeather);
}

// ---- Entering and leaving

void Slot50::OnSlotMachineEnter() {
  isStickyWildIndex.assign(kCells, false);
  // Moons count on the first reel, and on the third and fifth while the one before showed one.
  m_moons = LandingCue({.symbol = HasBit(SCATTER_SYMBOL_INDEX),
                        .lights = ChainOver({kMoonReels.begin(), kMoonReels.end()}),
                        .sounds = {Sound("scatterSFX")},
                        .soundPerSymbol = true,
                        .quietOnForcedStop = false});
  Watch(m_moons);
  VeskSlotMachine::OnSlotMachineEnter();
  spinStartSfxIndex = 0;
  m_featherTimer.Stop();
  m_featherTimer = StartRoutine(FeatherTimer());
}

void Slot50::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  m_featherTimer.Stop();
}

Routine Slot50::FeatherTimer() {
  while (true) {
    co_await Seconds(kFeatherSeconds);
    FeatherAnimation();
  }
}

void Slot50::FeatherAnimation() {
  const bool free = GetMode() == freespinMode;
  switch (Random::Range(0, kFeatherDraws)) {
    case 0:
      if (const Ref<Skeleton> left = free ? leftFreespinFeather : leftNomalFeather) {
        left->Play("bg_feather_L");
      }
      break;
    case 1:
      if (const Ref<Skeleton> right = free ? rightFreespinFeather : rightNomalFeather) {
        right->Play("bg_feather_R");
      }
      break;
    default: break;
  }
}

// ---- The spin

void Slot50::Spin(SpinOptions options) {
  VeskSlotMachine::Spin(std::move(options));
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    setStickySymbolLayer(i, m_ReelController->GetReel(i));
  }
}

void Slot50::setStickySymbolLayer(int /*reelIndex*/, Reel& reel) {
  if (GetMode() != freespinMode) return;
  for (const SymbolInCell& shown : VisibleSymbols(reel, {.includeSticky = true})) {
    if (shown.symbol->ID() == STICKY_SYMBOL_INDEX) shown.symbol->SetState(SymbolState::ETC_2);
  }
}

// The highlight panel stays hidden, sticky wilds or not.
Routine Slot50::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  ResetSymbols(/*hideHighlightSymbols=*/true);
  co_await StopReelsOnResult();
}

// The three spin sounds take turns, and start again from the first at each visit.
void Slot50::PlaySpinSFX() {
  const SoundList& turns = Sounds("SpinStartSFX");
  spinSFX = SoundAt(turns, spinStartSfxIndex);
  spinStartSfxIndex = turns.empty() ? 0 : (spinStartSfxIndex + 1) % static_cast<int>(turns.size());
  VeskSlotMachine::PlaySpinSFX();
}

void Slot50::OnReelSpinHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSpinHandler(reelIndex, reel);
  if (model->spinResult && !model->spinResult->extras) return;
  StartRoutine(StickySymbol(reelIndex));
}

// The wilds that the last answer of the run marked stick as the reels start; the last reel lights
// them.
Routine Slot50::StickySymbol(int reelIndex) {
  if (GetMode() == freespinMode && SaveSpinResult && SaveSpinResult->extras) {
    LayStickyWilds(SaveSpinResult->extras, reelIndex);
  }
  if (reelIndex != kLastReel) co_return;
  if (_isAddSticky) {
    co_await Inline(ShowStacked());
  } else {
    HideHighlightPanel();
  }
}

bool Slot50::LayStickyWilds(const Extras& extras, int reelIndex) {
  Reel& reel = m_ReelController->GetReel(reelIndex);
  const int rows = reel.activeSymbolCount();
  bool laid = false;
  for (int row = 0; row < rows; ++row) {
    const int cell = CellOf(reelIndex, row, rows);
    if (cell >= kCells || !Marks(extras, cell) || reel.IsStickySymbol(row) ||
        isStickyWildIndex[cell]) {
      continue;
    }
    isStickyWildIndex[cell] = true;
    reel.AddStickySymbol(row, STICKY_SYMBOL_INDEX, /*overwrite=*/true);
    _isAddSticky = true;
    laid = true;
  }
  return laid;
}

Routine Slot50::ShowStacked() {
  PlaySound("stackedSFX");
  ShowHighlightPanel();
  co_await Seconds(kStackedSeconds);
  HideHighlightPanel();
}

// In the run, owls and wilds wait as they land, but not on the cells that have just stuck.
void Slot50::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (GetMode() != freespinMode) return;
  const int rows = reel.activeSymbolCount();
  for (int row = 0; row < rows; ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    if ((symbol.ID() & FREESPIN_WAITING_SYMBOL_INDEX) == 0) continue;
    if (SaveSpinResult && Marks(SaveSpinResult->extras, CellOf(reelIndex, row, rows))) continue;
    symbol.SetState(SymbolState::ETC_1);
  }
}

bool Slot50::IsSticky() const {
  if (!model->spinResult || !model->spinResult->extras) return false;
  for (int r = 0; r < m_ReelController->GetCount(); ++r) {
    const Reel& reel = m_ReelController->GetReel(r);
    const int rows = reel.activeSymbolCount();
    for (int row = 0; row < rows; ++row) {
      if (Marks(model->spinResult->extras, CellOf(r, row, rows)) && !reel.IsStickySymbol(row)) {
        return true;
      }
    }
  }
  return false;
}

Routine Slot50::EndSpinState() {
  SaveSpinResult = model->spinResult;
  m_ReelController->SetReelStopDelay(0, IsSticky() ? kStickyStopDelay : kPlainStopDelay);
  co_await Inline(VeskSlotMachine::EndSpinState());
}

// ---- The result

// Sticky wilds rest like the rest before the pays are marked; in the run they keep their own look
// and the owls theirs.
Routine Slot50::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  ResetSymbols1(false);
  if (HitCellsOf(spinData) && GetMode() == freespinMode) {
    for (const SymbolInCell& shown : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
      if (shown.symbol->ID() == STICKY_SYMBOL_INDEX) shown.symbol->SetState(SymbolState::ETC_2);
      if (shown.symbol->ID() == H1_SYMBOL_INDEX) shown.symbol->SetState(SymbolState::NORMAL);
    }
  }
  const WinDisplay display = WinDisplayFor(spinData);
  const bool hasHits = ShowHits(spinData);
  // The win box alone: this game has no instant win. A free spin that pays nothing of its own
  // leaves the box on the run's total.
  if (display == WinDisplay::Full) CountUpWin(WinAmountsOf(spinData), WinShowing::BoxAlone);
  if (hasHits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

void Slot50::ResetSymbols1(bool hideHighlightSymbols) {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  if (hideHighlightSymbols) HideHighlightPanel();
}

// In the run the moons light without the panel or their sound.
Routine Slot50::ShowScatterSymbols() {
  const bool normal = GetMode() == normalMode;
  ResetSymbols(false);
  if (normal) ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  if (normal) PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// The sticky wilds stay for the whole run.
void Slot50::RemoveAllStickySymbols() {
  _isAddSticky = false;
  if (!model->isFreeSpin.Get()) VeskSlotMachine::RemoveAllStickySymbols();
}

// ---- Free spins

RunPopups Slot50::GetRunPopups() const {
  return {.start = {.templateName = kPopupId, .id = kPopupId},
          .result = {.templateName = kPopupId, .id = kPopupId, .music = PopupMusic::Stop}};
}

// The run opens on a window of owls, with no sticky wild yet.
Routine Slot50::OpenFreeGamePopup() {
  ResetSymbols1(false);
  isStickyWildIndex.assign(kCells, false);
  co_await ShowRunPopup(RunPopupKind::Start);
  co_await Inline(LoadHISymbols());
}

Routine Slot50::LoadHISymbols() {
  PlaySound("freegame_introSFX");
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      reel->ReplaceSymbol(row, H1_SYMBOL_INDEX);
      reel->GetSymbol(row).SetState(SymbolState::ETC_1);
    }
    if (reel->spin()) reel->spin()->ForceUpdateSymbolsPos();
  }
  co_await Seconds(kOwlsSeconds);
}

// The same popup tells the run's total; the sticky wilds go as it closes.
Routine Slot50::OpenFreespinsResultPopup() {
  co_await ShowRunPopup(RunPopupKind::Result);
  co_await ForceRemoveAllStickySymbols();
}

// The run's last pays stop replaying before the earlier symbols come back, and those symbols' moons
// light while the mode is still the run's: without the panel or their sound.
Routine Slot50::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  SetFreespins(false, 0, 0);
  EarnCoin(model->totalFreespinWinCoin.Get());
  if (saveBeforeFreespinSymbols) {
    LoadSymbols();
    StopLoopHitSymbolsAndDrawPaylines();
    ClearPaylines();
    StartRoutine(ShowScatterSymbols());
    HideHighlightPanel();
  }
  SetMode(normalMode);
  co_await Seconds(freeSpinEndDelay);
}

Routine Slot50::ForceRemoveAllStickySymbols() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->RemoveAllStickySymbols();
  co_await NextFrame();
}

// Coming back into a run lays its sticky wilds at once, and lights the board whatever it laid.
void Slot50::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  StartRoutine(ReentryFreespinsStickySymbol());
}

Routine Slot50::ReentryFreespinsStickySymbol() {
  if (GetMode() == freespinMode) {
    for (int r = 0; r < m_ReelController->GetCount(); ++r) LayStickyWilds(model->enterExtras, r);
  }
  co_await Inline(ShowStacked());
}

void Slot50::PlayNormalBGM() {
  SoundManager::Instance().PlayBGM(normalBGM, {.fadeIn = true, .fadeInTime = kMusicFadeIn});
}

}  // namespace lumora
