// Free games with sticky wilds: a wild that a result marks in `extras` is laid over its cell as
// the next free spin starts, and stays until the free games end.

#include "games/slot76/slot76.h"
#include "games/slot76/slot76_displays.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr float kStickyHold = 1;  // The reels wait while the board dims.
constexpr int kReelThatHidesThePanels = 1;

// An entry is a symbol's bits: a negative one, damaged on its way, marks nothing.
bool MarksWild(const Extras& extras, int cell) {
  const int64_t entry = extras.Get(cell, 0);
  return entry > 0 && (entry & Slot76::SYMBOL_INDEX_WILD) != 0;
}

bool IsCell(int cell) { return cell >= 0 && cell < Slot76::MAX_REEL_COUNT; }

}  // namespace

Routine Slot76::FreespinCoroutine(SpinResult spinData) {
  co_await Inline(VeskSlotMachine::FreespinCoroutine(std::move(spinData)));
  if (model->isFreeSpinStart.Get()) isStickyWildIndex.fill(false);
}

void Slot76::OnReelReadyHandler(int reelIndex, Reel& /*reel*/) {
  if (model->isFreeSpin.Get()) StartRoutine(StickySymbolAnimation(reelIndex));
}

bool Slot76::LayStickyWild(Reel& reel, int row, int cell) {
  if (!IsCell(cell) || reel.IsStickySymbol(row) || isStickyWildIndex[cell]) return false;
  isStickyWildIndex[cell] = true;
  reel.AddStickySymbol(row, SYMBOL_INDEX_WILD, /*overwrite=*/true);
  isAddSticky = true;
  return true;
}

// The wilds that the last result marked are laid as each reel gets ready; once the last reel is
// ready, every stop is held for a second while the board dims, if any was laid. A stop tap can make
// the reels ready out of their order, so the last one is counted rather than taken to be reel 4:
// a hold set after reel 4 was ready would otherwise never be released.
Routine Slot76::StickySymbolAnimation(int reelIndex) {
  if (reelIndex < 0 || reelIndex >= normalReelController->GetCount()) co_return;
  const bool isLastReady = ++m_readyReels == normalReelController->GetCount();
  Reel& reel = normalReelController->GetReel(reelIndex);
  if (GetMode() == freespinMode && saveSpinResult && saveSpinResult->extras) {
    const int rows = reel.activeSymbolCount();
    for (int row = 0; row < rows; ++row) {
      const int cell = CellOf(reelIndex, row, rows);
      if (!MarksWild(saveSpinResult->extras, cell)) continue;
      if (LayStickyWild(reel, row, cell)) normalReelController->delaySpinStop = true;
    }
  }
  if (reelIndex == kReelThatHidesThePanels) HideHighlightPanel();
  if (!isLastReady) co_return;
  if (!isAddSticky) {
    if (blackHighlightPanel) blackHighlightPanel->Hide();
    co_return;
  }
  PlaySound("sfxWildSticky");
  if (blackHighlightPanel) blackHighlightPanel->Show();
  co_await Seconds(kStickyHold);
  normalReelController->delaySpinStop = false;
  if (blackHighlightPanel) blackHighlightPanel->Hide();
}

// Every wild on show, laid ones included, takes the look of a wild that is held.
void Slot76::setStickySymbolLayer() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      for (const bool sticky : {false, true}) {
        Symbol& symbol = reel->GetSymbol(row, sticky);
        if (symbol.ID() == SYMBOL_INDEX_WILD) symbol.SetState(SymbolState::ETC_2);
      }
    }
  }
}

// A wild that lands waits, up to the first held cell from the bottom of its reel, unless the last
// result marked its cell already.
void Slot76::CheckWildWaitAnimation(int reelIndex, Reel& reel) {
  if (!model->isFreeSpin.Get() || model->isFreeSpinStart.Get()) return;
  const int rows = reel.activeSymbolCount();
  for (int row = 0; row < rows; ++row) {
    const int cell = CellOf(reelIndex, row, rows);
    if (!IsCell(cell) || isStickyWildIndex[cell]) break;
    Symbol& symbol = reel.GetSymbol(row);
    if (symbol.ID() != SYMBOL_INDEX_WILD) continue;
    if (saveSpinResult && saveSpinResult->extras && MarksWild(saveSpinResult->extras, cell)) {
      continue;
    }
    symbol.SetState(SymbolState::ETC_1);
    PlaySound("sfxWildHit");
  }
}

// A wild of this result is still to be laid: the next spin holds reel 0 longer.
bool Slot76::IsSticky() const {
  if (!model->spinResult || !model->spinResult->extras) return false;
  const Extras& extras = model->spinResult->extras;
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    const Reel& reel = m_ReelController->GetReel(reelIndex);
    const int rows = reel.activeSymbolCount();
    for (int row = 0; row < rows; ++row) {
      if (MarksWild(extras, CellOf(reelIndex, row, rows)) && !reel.IsStickySymbol(row)) return true;
    }
  }
  return false;
}

// The laid wilds stay through the free games, and go with the result that ends them.
void Slot76::RemoveAllStickySymbols() {
  isAddSticky = false;
  if (!model->isFreeSpinEnd.Get()) return;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->RemoveAllStickySymbols();
}

void Slot76::HandlingReentryFreespins() {
  VeskSlotMachine::HandlingReentryFreespins();
  StartRoutine(ReentryFreespinsStickySymbol());
}

// Back in running free games, the wilds that the last answer marked are laid at once.
Routine Slot76::ReentryFreespinsStickySymbol() {
  co_await Until([this] { return isIntroAnimationComplete; });
  if (GetMode() == freespinMode && model->enterExtras) {
    for (int reelIndex = 0; reelIndex < normalReelController->GetCount(); ++reelIndex) {
      Reel& reel = normalReelController->GetReel(reelIndex);
      const int rows = reel.activeSymbolCount();
      for (int row = 0; row < rows; ++row) {
        const int cell = CellOf(reelIndex, row, rows);
        if (MarksWild(model->enterExtras, cell)) LayStickyWild(reel, row, cell);
      }
    }
  }
  if (blackHighlightPanel) blackHighlightPanel->Show();
  co_await Seconds(kStickyHold);
  if (blackHighlightPanel) blackHighlightPanel->Hide();
}

}  // namespace lumora
