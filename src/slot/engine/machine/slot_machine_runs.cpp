// Free spins and respins, coming back into them, and the modes that they switch to.

#include <algorithm>

#include "slot/engine/machine/saved_symbols.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// A reel's extra symbols, from the top row down.
std::vector<Ref<Symbol>> ExtraSymbolsOf(const Reel& reel, int rowCount) {
  std::vector<Ref<Symbol>> found;
  // Row 0 is the bottom one, so with 3 rows this visits 2, 1, 0. ShowExtraSymbols animates the
  // symbols in the order found here.
  for (int row = rowCount - 1; row >= 0; --row) {
    const Ref<Symbol> symbol = reel.FindSymbol(row, /*includeSticky=*/true);
    if (symbol && symbol->extra) found.push_back(symbol);
  }
  return found;
}

}  // namespace

// At most one branch runs, and the order decides: a start goes before an end, and an end before
// added spins. An answer with none of the three flags does nothing.
Routine SlotMachine::FreespinCoroutine(SpinResult /*spinData*/) {
  if (model->isFreeSpinStart.Get()) {
    co_await StartFreeSpins();
  } else if (model->isFreeSpinEnd.Get()) {
    co_await EndFreeSpins();
  } else if (model->isExtraFreeSpinStart.Get()) {
    co_await AddFreeSpins();
  }
}

Routine SlotMachine::StartFreeSpins() {
  // The board has to be saved before the scatter animation and the change of mode, while it is
  // still the one that started the run. EndFreeSpins brings it back under the same flag.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterSymbols();
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

// SetMode also starts the free-spin music through OnChangeMode, so the flag decides whether
// counts, strips and music change behind the popup or only after it has closed.
Routine SlotMachine::AnnounceFreeSpins() {
  if (activeFreespinHudAfterPopup) {
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
    SetMode(freespinMode);
  } else {
    SetMode(freespinMode);
    ShowFreeSpinCounts();
    co_await OpenFreeGamePopup();
  }
}

Routine SlotMachine::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  CloseFreeSpinRun();
  if (saveBeforeFreespinSymbols) RestoreSymbolsAfterFreeSpins();
  co_await Seconds(freeSpinEndDelay);
}

// The total of the whole run is handed to EarnCoin once, here. The change to `normalMode` comes
// last and switches the strips and the music back.
void SlotMachine::CloseFreeSpinRun() {
  SetFreespins(false, 0, 0);
  EarnCoin(model->totalFreespinWinCoin.Get());
  SetMode(normalMode);
}

void SlotMachine::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
}

// Only the scatter branch refreshes the counts after the popup. In the other one, ShowExtraSymbols
// can report them step by step while the symbols animate.
Routine SlotMachine::AddFreeSpins() {
  ResetSymbols(true);
  if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) {
    co_await ShowScatterSymbols();
    co_await OpenExtraPopup();
    ShowFreeSpinCounts();
  } else {
    co_await ShowExtraSymbols();
    co_await OpenExtraPopup();
  }
}

void SlotMachine::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  // Forced, because the model may already hold this mode on coming back, and SetMode would then
  // return before it reaches the strips and the music.
  SetMode(freespinMode, /*force=*/true);
  OnFreespinDisplayActive(true);
  OnFreespinProgress(model->freeSpinCount.Get(), model->freeSpins.Get());
  OnWinSpin(model->totalFreespinWinCoin.Get());
}

void SlotMachine::SetFreespins(bool active, int cnt, int totalCnt) {
  OnFreespinDisplayActive(active);
  OnFreespinProgress(cnt, totalCnt);
}

void SlotMachine::ShowFreeSpinCounts() {
  SetFreespins(true, model->freeSpinCount.Get(), model->freeSpins.Get());
}

Routine SlotMachine::ShowScatterSymbols() {
  MarkScatterSymbols();
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

Routine SlotMachine::ShowScatterSymbolsMute() {
  MarkScatterSymbols();
  co_await Seconds(symbolAnimationTime);
}

// Lists, for each reel, the rows whose symbol is a scatter. A reel without one keeps an empty
// list, so the index in the result stays the reel's index.
RowsByReel SlotMachine::ScatterCells() const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (reel.GetSymbol(row, /*includeSticky=*/true).scatter) cells[i].push_back(row);
    }
  }
  return cells;
}

void SlotMachine::MarkScatterSymbols() {
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
}

// Animates the extra symbols reel by reel and counts the run's total up along with them. The model
// already includes the added spins, so the count begins at the total without them. With 20 spins
// of which 10 are new, and 2 symbols, each stands for 5 and the display goes from 10 to 15 to 20.
Routine SlotMachine::ShowExtraSymbols() {
  using enum ResultExtraSymbolAnimationType;
  if (extraSymbolType == NONE) co_return;
  ShowHighlightPanel();

  std::vector<std::vector<Ref<Symbol>>> symbolsByReel;
  int count = 0;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    symbolsByReel.push_back(ExtraSymbolsOf(*reel, model->reelRow()));
    count += static_cast<int>(symbolsByReel.back().size());
  }
  // Also keeps the division below from dividing by 0.
  if (count == 0) co_return;

  // The sound starts as soon as this is called; the caller awaits the pause that it returns.
  // `extraSymbolType` decides how often that happens: after each symbol, after each reel that has
  // any, or once at the end.
  const auto soundAndPause = [this] {
    PlayExtraSFX();
    return Seconds(extraSymbolAnimationTime);
  };
  const int perSymbol = model->extraFreeSpins.Get() / count;
  int total = model->freeSpins.Get() - model->extraFreeSpins.Get();
  for (const auto& symbols : symbolsByReel) {
    for (const Ref<Symbol>& symbol : symbols) {
      symbol->SetState(SymbolState::EXTRA);
      total += perSymbol;
      if (ReportsExtraSymbolProgress()) OnFreespinProgress(model->freeSpinCount.Get(), total);
      if (extraSymbolType == SYMBOL) co_await soundAndPause();
    }
    if (extraSymbolType == REEL && !symbols.empty()) co_await soundAndPause();
  }
  if (extraSymbolType == ALL) co_await soundAndPause();
}

// Keeps the board twice: in the two member grids for this visit, and through SavedSymbols for a
// later one. Plain and sticky symbols go into separate grids, since a cell can have both.
void SlotMachine::SaveSymbols() {
  const Board board = model->board();
  m_SaveSymbolIdList = MakeSymbolGrid(*m_ReelController, board);
  m_SaveStickySymbolIdList = MakeSymbolGrid(*m_ReelController, board);
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      m_SaveSymbolIdList[i][row] = reel.GetSymbol(row).ID();
      if (reel.IsStickySymbol(row))
        m_SaveStickySymbolIdList[i][row] = reel.GetSymbol(row, true).ID();
    }
  }
  SavedSymbols(model->kind()).Write(*m_ReelController);
}

// Puts the saved board back, from memory if it is there and otherwise from the device. The running
// win display is stopped first, because the symbols that it animates are about to be replaced.
void SlotMachine::LoadSymbols() {
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  const SavedSymbols onDevice(model->kind());
  if (!HasSavedSymbols()) {
    m_SaveSymbolIdList = onDevice.Read(*m_ReelController);
    if (!HasSavedSymbols()) return;
    // The plain ids alone are read from the device, so the sticky grid is made anew to match the
    // reels before the loop reads it.
    m_SaveStickySymbolIdList = MakeSymbolGrid(*m_ReelController, model->board());
  }
  // Done whichever source was used, so that a board already restored is not restored again on a
  // later visit.
  onDevice.Remove();

  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    Reel& reel = m_ReelController->GetReel(i);
    const SharedList<int> ids = m_SaveSymbolIdList.Get(i);
    // The smaller count wins, so a saved column that is shorter or longer than the reel is
    // handled: with 3 saved rows and 4 active ones, the fourth keeps its symbol.
    for (int row = 0; row < std::min(ids.size(), reel.activeSymbolCount()); ++row) {
      // What the device has kept may date from another version of the game.
      if (model->DefinesSymbol(ids[row])) reel.ReplaceSymbol(row, ids[row]);
      // An id of 0 means that the cell had no sticky symbol.
      const int stickyId = m_SaveStickySymbolIdList.Get(i).Get(row);
      if (stickyId != 0) reel.AddStickySymbol(row, stickyId, /*overwrite=*/true);
    }
    if (reel.spin()) reel.spin()->ForceUpdateSymbolsPos();
  }
}

Routine SlotMachine::RespinCoroutine(SpinResult spinData) {
  SetRespinMode();
  ResetSymbols(true);
  PlayRespinSFX();
  co_await OpenRespinPopup();
  if (respinType == ResultRespinSymbolsType::STICKY_SYMBOLS) {
    // Started, not awaited: this routine ends while the sticky symbols are still being shown.
    StartRoutine(ShowStickySymbolsForRespin(spinData.extras, respinDataStartIndex, true));
  }
}

// On coming back the sticky symbols are read from the extras of the enter answer, from index 0,
// where a spin's answer is read from `respinDataStartIndex`.
void SlotMachine::HandlingReentryRespin() {
  if (prevRespinHandleType != ReentryRespinType::STICKY_SYMBOLS) return;
  SetRespinMode(/*force=*/true);
  StartRoutine(ShowStickySymbolsForRespin(model->enterExtras, 0, true));
}

void SlotMachine::SetRespinMode(bool force) {
  SetMode(model->isFreeSpin.Get() ? freespinRespinMode : normalRespinMode, force);
}

// `extras` is taken by value because the routine is started without being awaited, so a reference
// could outlive the caller's object.
Routine SlotMachine::ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                                bool showHighlightPanel) {
  PlaceStickySymbols(extras, startIndex);
  if (showHighlightPanel) ShowHighlightPanel();
  PlayStickySFX();
  co_await Seconds(symbolAnimationTime);
  HideHighlightPanel();
}

// The extras hold one id per cell in the server's order, beginning at `startIndex`. If that is 15
// and a cell's server index is 4, its id is at 19. Cells with 0 or an id unknown to the game are
// left as they are.
void SlotMachine::PlaceStickySymbols(const Extras& extras, int startIndex) {
  const Board board = model->board();
  for (int index = 0; index < board.CellCount(); ++index) {
    const SymbolCoord cell = board.FromClientIndex(index);
    const int id = static_cast<int>(extras.Get(startIndex + board.ServerIndex(cell)));
    if (id == 0 || !model->DefinesSymbol(id)) continue;
    Reel& reel = m_ReelController->GetReel(cell.col);
    reel.ReplaceSymbol(cell.row, id);
    reel.AddStickySymbol(cell.row);
  }
}

bool SlotMachine::ContainsStickySymbols() const {
  return std::ranges::any_of(m_ReelController->Reels(),
                             [](const Ref<Reel>& reel) { return reel->ContainsStickySymbols(); });
}

void SlotMachine::RemoveAllStickySymbols() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->RemoveAllStickySymbols();
}

// An empty name changes nothing, so a game that leaves one of its mode names empty stays in the
// mode it is in. The model and the strips helper must get the same name, and both have it before
// OnChangeMode runs.
void SlotMachine::SetMode(std::string mode, bool force) {
  if (mode.empty() || (mode == GetMode() && !force)) return;
  model->mode.Set(mode);
  m_ReelStripsHelper.mode = mode;
  OnChangeMode(mode);
}

// A mode that matches neither name, as a respin mode may, leaves the current music playing.
void SlotMachine::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) {
    PlayNormalBGM();
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
  }
}

void SlotMachine::SetRandomMysterySymbolsInReelstrips() {
  m_ReelStripsHelper.SetRandomMysterySymbols();
}

void SlotMachine::AddMysterySymbol(int currentID, int newID) {
  m_ReelStripsHelper.AddMysterySymbol(currentID, newID);
}

void SlotMachine::RemoveMysterySymbol(int id) { m_ReelStripsHelper.RemoveMysterySymbol(id); }

}  // namespace lumora
