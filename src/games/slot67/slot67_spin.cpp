// Game 67: starting a spin, reading its answer, stopping the reels, and the cues as they land.
#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "games/slot67/slot67.h"
#include "games/slot67/slot67_board.h"
#include "platform/animation/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/scene/random.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/base_reel_spin.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr int kFirstBoardRowFlag = 30;  // Columns 1 to 4 of one row: column 0 never spins.
constexpr float kBoardStopAfter = 0.5f;
constexpr float kTransingCellDelay = 0.3f;
constexpr int kTransingCell = 1;
constexpr int kAnticipationReel = 3;
constexpr int kLastReel = 4;
// Scatters are looked for from row 2 upwards, so a reel needs at least three active rows to hold
// one.
constexpr int kTeaseLeastRows = 3;
constexpr float kTeaseTurn = 0.5f;
constexpr int kStickyWildChild = 1;
constexpr float kReel0Lead = -1;
constexpr float kThunderMostPause = 0.5f;
constexpr float kThunderLeastPause = 0.1f;

bool IsHeld(int64_t value) { return (value & Slot67::SYMBOL_INDEX_STICKY) != 0; }

}  // namespace

// A cell's value is a symbol's bits, or 0 for none: a negative one was damaged on its way, and read
// as bits it would put a high symbol or a mystery where the server holds none.
Extras Slot67::WithoutDamagedCells(const Extras& extras) {
  // Changes are made on a clone, leaving the passed extras as they were. Only the first kCells
  // entries are cleaned; those after them are not cell values and pass through unchanged.
  if (!extras) return extras;
  Extras cleaned = extras.Clone();
  for (int cell = 0; cell < kCells && cell < cleaned.size(); ++cell) {
    if (cleaned[cell] < 0) cleaned[cell] = 0;
  }
  return cleaned;
}

// ---- Spin

void Slot67::Spin(SpinOptions options) {
  if (m_State == SlotState::EnterState) return;
  // The engine gets the call before anything is cleared, so a spin asked for while the reels turn
  // does not disturb the stickies or the board.
  if (m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));  // Refused.
    return;
  }
  // Old sticky copies must go before BoardSpinFlags, which adds new ones for the cells held by the
  // previous answer.
  RemoveAllStickySymbols();
  ClearMergedHigh();
  if (model->isRespin() && SuperRespin && SuperRespin->reelController) {
    // The respins are over, so the row growth and the high grade are reset and the ordinary reels
    // come back for this spin.
    if (model->isRespinEnd) {
      m_ExpandReelCount = 0;
      m_RespinHighGrade = 0;
      SuperRespin->SetHighGrade(0);
      TransitionReel();
      ChangeReel(false, true);
    } else {
      if (!IsSuperRespin()) ChangeReel(true, true);
      // The caller's flags are replaced by the board's own, and this has to happen before the
      // options are moved into the engine's Spin below.
      options.reelIndexFlag = BoardSpinFlags(options.reelIndexFlag);
      SuperRespin->PlayExpandHigh();
    }
    SetBoardStopDelays(options.reelIndexFlag);
  } else if (m_ExpandReelCount != 0) {
    m_ExpandReelCount = 0;
    TransitionReel();
  }
  PickSpinSound();
  VeskSlotMachine::Spin(std::move(options));
}

// Open cells in play spin; held ones keep their symbol as a sticky copy.
ReelFlags Slot67::BoardSpinFlags(ReelFlags /*flags*/) {
  const Slot67_IndvReelController& board = *SuperRespin->reelController;
  const int inPlay = CellsInPlay(m_ExpandReelCount);
  ReelFlags spun = kNoReels;
  // Runs from the last cell to the first and shifts once for each, so cell 0 ends up in bit 0.
  // With three cells in play and only cell 1 held, the value grows as 1, 10, 101 in binary, which
  // is 5. Cells out of play still shift and leave a 0 bit.
  for (int cell = board.GetCount() - 1; cell >= 0; --cell) {
    spun <<= 1;
    if (cell >= inPlay) continue;
    // Without a previous value for the cell nothing is held, so it spins.
    if (!prevExtras || !prevExtras.Has(cell) || !IsHeld(prevExtras[cell])) {
      spun |= 1;
      continue;
    }
    Reel& reel = board.GetReel(cell);
    if (const Ref<Symbol> sticky = reel.AddStickySymbol(0);
        sticky && sticky->ID() == SYMBOL_INDEX_MYSTERY) {
      // The look follows from the mystery's type in the previous answer and goes to both the
      // sticky copy and the symbol under it, so that the two agree.
      const int look = MysteryLook(GetMysteryType(cell, prevExtras));
      sticky->SetState(SymbolState::STICKY, look);
      Symbol& under = reel.GetSymbol(0);
      under.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, look, 0);
      if (sticky->GetNode().ChildCount() > 4) {
        if (const Ref<Skeleton> skeleton = sticky->GetNode().Child(4).Get<Skeleton>()) {
          skeleton->Reset();
        }
      }
    }
    // A held cell does not turn, so whatever stood at the two ends of its symbol list would stay
    // there; both are blanked.
    reel.SetSymbolIncludeExtraSymbols(0, SYMBOL_INDEX_BLANK);
    reel.SetSymbolIncludeExtraSymbols(reel.SymbolListCount() - 1, SYMBOL_INDEX_BLANK);
  }
  return spun;
}

// The first cell of the stop order that spins waits the first delay, every later one the next.
void Slot67::SetBoardStopDelays(ReelFlags flags) {
  Slot67_IndvReelController& board = *SuperRespin->reelController;
  bool first = true;
  // Walks the stop order rather than the cell order. If the order is 4, 0, 7 and cell 4 is held,
  // cell 4 gets the next delay, cell 0 the first and cell 7 the next: a held cell does not use up
  // the first delay.
  for (int s = 0; s < board.GetCount(); ++s) {
    const int cell = board.GetReelStopSeq(s);
    if (first && HasReel(flags, cell)) {
      board.SetReelStopDelay(cell, firstReelStopDelaySR);
      first = false;
    } else {
      board.SetReelStopDelay(cell, nextReelStopDelaySR);
    }
    // Clears the one-time extra before the answer arrives; SpinHandler may set a new one for
    // kTransingCell afterwards.
    board.SetAdditionalDurationTimeOnce(cell, 0);
  }
}

// Silent through free games and kept-win respins; the auto-spin loop under auto spin; otherwise one
// sound of the list at random.
void Slot67::PickSpinSound() {
  const bool respinKeepsWin = keepWinCoinWhileRespin && RespinRuns();
  if (FreeGamesRun() || respinKeepsWin) {
    m_idxSpinSFX = -1;
  } else if (model->activateAutoSpin.Get()) {
    PlayNormalAutoBGM();
  } else {
    const SoundList& list = Sounds("SpinSFXList");
    // An empty list gives -1, meaning no sound was picked, and no random index is drawn from it.
    m_idxSpinSFX = list.empty() ? -1 : Random::Range(0, static_cast<int>(list.size()));
    if (m_idxSpinSFX >= 0) PlaySFX(SoundAt(list, m_idxSpinSFX));
  }
}

// ---- The answer

void Slot67::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // Collects the wheel hits, parses the answer into the model, and then gives strips either to the
  // board or to the ordinary reels. The callback gets the parse result whether or not that
  // succeeded, after any strips are in place.
  Slot67_totalWinCoinExceptNotExistLine = JsonWrapper::GetULong(jsonData, "totwin");
  Slot67_ReelHitDataList.clear();
  for (const Json& pay : JsonWrapper::GetArray(jsonData, "pays").Items()) {
    const PaylineHitInfo info = PaylineHitInfo::Parse(pay, model->board());
    if (info.line == kWheelLine) {
      Slot67_ReelHitDataList.push_back({JsonWrapper::GetInt(pay, "pos"), info});
    }
  }

  // Has to be read before ParseSpinData, which brings the model up to this answer; afterwards the
  // state from before the spin would be lost.
  const bool freeGamesBefore = FreeGamesRun();
  const bool parsed = model->ParseSpinData(jsonData);
  m_bTransing = false;
  m_bRandomWild = false;
  m_bRandomWildSpin = false;
  if (parsed && model->spinResult) {
    CheckBoardSymbols();
    model->spinResult->extras = WithoutDamagedCells(model->spinResult->extras);
    const SpinResult& result = *model->spinResult;
    // On the board every answer is one of the board's, also one that wins free games: the cells
    // cannot land on the reels' columns.
    if (model->isRespin() && SuperRespin && SuperRespin->reelController &&
        (IsSuperRespin() || freeGamesBefore || !model->isFreeSpinStart.Get())) {
      // The first respin answer arrives while the ordinary reels still turn. They land on their
      // own symbols, and m_bTransing tells OnReelEndHandler to change over to the board when reel
      // 0 ends; the board's strips are given now so that they are ready by then.
      if (!IsSuperRespin()) {
        GiveBaseStrips(result, /*rewrite=*/false);
        m_bTransing = true;
        SuperRespin->reelController->SetAdditionalDurationTimeOnce(kTransingCell,
                                                                   kTransingCellDelay);
      }
      GiveBoardStrips(result);
    } else {
      m_ExpandReelCount = 0;
      if (result.extras.size() > kCells - 1) {
        if (result.extras.size() > kExpandIndex) {
          m_ExpandReelCount = static_cast<int>(result.extras[kExpandIndex]);
        }
        for (int cell = 0; cell < kCells; ++cell) {
          // Two flags with different lives: m_bRandomWild blocks StopSpin until
          // ThunderBoltCoroutine has dropped the wilds, while m_bRandomWildSpin stays set until
          // the next answer, so the landings after the drop still know what kind of spin it is.
          if (result.extras[cell] == SYMBOL_INDEX_WILD) m_bRandomWild = m_bRandomWildSpin = true;
        }
      }
      GiveBaseStrips(result, /*rewrite=*/true);
      if (m_bRandomWild) {
        // An earlier drop still running is stopped first, so two routines never place wilds at
        // once.
        m_ThunderBoltCor.Stop();
        m_ThunderBoltCor = StartRoutine(ThunderBoltCoroutine());
      }
    }
  }
  onCompleteCallback(parsed);
}

void Slot67::GiveBaseStrips(const SpinResult& result, bool rewrite) {
  ReelController& reels = *m_ReelController;
  for (int i = 0; i < reels.GetCount() && i < result.symbols.size(); ++i) {
    ReelStrips strips = m_ReelStripsHelper.CreateReelStrips(i, result.symbols[i]);
    if (rewrite) strips = OnSpinHandler(i, std::move(strips));
    reels.GetReel(i).SetReelStrips(strips);
  }
}

// Each cell lands on the one symbol that the answer gives it. A new "Plus" mystery's neighbours
// land as they were, so that its flight can bring their high symbols.
void Slot67::GiveBoardStrips(const SpinResult& result) {
  // Works on a copy because neighbours may be put back to older values below, while the answer
  // itself must keep the new ones.
  Extras copy = result.extras ? result.extras.Clone() : Extras(std::vector<int64_t>{});
  const int previousCount =
      prevExtras.size() > kMysteryCountIndex ? static_cast<int>(prevExtras[kMysteryCountIndex]) : 0;
  // The neighbours need this care only when the answer has more mysteries than the previous one.
  if (copy.size() > kMysteryCountIndex && copy[kMysteryCountIndex] > previousCount) {
    const int64_t count = copy[kMysteryCountIndex];
    // Mysteries are stored as pairs of cell and type: for k = 1 the cell is at kFirstMysteryIndex
    // + 2 and the type at + 3. Checking for the type's entry ends the loop at a list that is cut
    // short.
    for (int k = 0; k < count && copy.Has(kFirstMysteryIndex + 2 * k + 1); ++k) {
      const int cell = static_cast<int>(copy[kFirstMysteryIndex + 2 * k]);
      if (!copy.Has(cell) || cell >= kCells) continue;
      // Skips a mystery that was already on the board, as its neighbours were dealt with when it
      // landed.
      if (prevExtras.Get(cell) == SYMBOL_INDEX_MYSTERY) continue;
      if (copy[cell] != SYMBOL_INDEX_MYSTERY) continue;
      if (copy[kFirstMysteryIndex + 2 * k + 1] != kMysteryPlus) continue;
      if (prevExtras.size() <= kMysteryCountIndex) continue;
      for (const int neighbour : NeighboursOf(cell)) {
        if (neighbour >= 0 && (copy.Get(neighbour) & SYMBOL_INDEX_HIGH) != 0) {
          copy[neighbour] = prevExtras.Get(neighbour);
        }
      }
    }
  }
  // High symbols land in the previous answer's grade, not in that of this one. No grade, or one
  // outside the three listed, falls back to HIGH1.
  const int64_t previousGrade = prevExtras.Get(kGradeIndex);
  const int high = prevExtras.size() > kGradeIndex && (previousGrade == SYMBOL_INDEX_HIGH2 ||
                                                       previousGrade == SYMBOL_INDEX_HIGH3 ||
                                                       previousGrade == SYMBOL_INDEX_HIGH4)
                       ? static_cast<int>(previousGrade)
                       : SYMBOL_INDEX_HIGH1;
  Slot67_IndvReelController& board = *SuperRespin->reelController;
  for (int cell = 0; cell < board.GetCount(); ++cell) {
    const int64_t value = copy.Get(cell);
    int target = SYMBOL_INDEX_BLANK;
    // Any high bit selects the shared grade, whichever high symbol the cell names; a value that is
    // neither high nor exactly the mystery lands as a blank.
    if ((value & SYMBOL_INDEX_HIGH) != 0) {
      target = high;
    } else if (value == SYMBOL_INDEX_MYSTERY) {
      target = SYMBOL_INDEX_MYSTERY;
    }
    ReelStrips strips = SuperRespin->CreateReelStrips(cell, SharedList<int>{target});
    board.GetReel(cell).SetReelStrips(OnSpinHandler(cell, std::move(strips)));
  }
}

// Stops are ignored while the wilds drop; during the change-over only the ordinary stop counts.
void Slot67::StopSpin(bool forceStop) {
  // Recorded even when the stop itself is ignored below.
  m_IsStepSkip = forceStop;
  if (m_bTransing) {
    if (!forceStop) VeskSlotMachine::StopSpin(false);
    return;
  }
  if (m_bRandomWild) return;
  VeskSlotMachine::StopSpin(forceStop);
}

// Unlike the engine's, the symbols are reset only once the answer is there.
Routine Slot67::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  // A change of state also ends the wait, so the routine does not hang if no answer comes for this
  // spin.
  co_await Until([this] { return HasFreshResult() || m_State != SlotState::SpinState; });
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  co_await StopReelsOnResult();
}

// ---- The reels as they land

void Slot67::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // The first row in use: 2 without growth, 1 with one added row, 0 with two. The loops clamp it
  // at 0 in case the growth is larger.
  const int firstRow = 2 - m_ExpandReelCount;
  bool allSticky = true;
  for (int row = std::max(firstRow, 0); row < reel.activeSymbolCount(); ++row) {
    allSticky = allSticky && reel.IsStickySymbol(row);
  }
  // In a thunderbolt spin, a reel whose rows in use are all covered by sticky wilds skips the
  // engine's landing.
  if (!(m_bRandomWildSpin && allSticky)) VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (IsSuperRespin()) return;

  const bool forced = m_ReelController->IsForceStop();
  const bool accShown = ReelAcc && ReelAcc->IsActiveSelf();
  for (int row = std::max(firstRow, 0); row < reel.activeSymbolCount(); ++row) {
    if (forced || accShown) break;
    const Symbol& symbol = reel.GetSymbol(row);
    if ((symbol.ID() & SYMBOL_INDEX_WILD) != 0 && !reel.IsStickySymbol(row)) {
      PlaySound("WildWaitSFX");
      // One waiting sound is enough for a reel, however many wilds it landed.
      break;
    }
  }
  if (!accShown) {
    for (int row = std::max(firstRow, 0); row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if ((symbol.ID() & SYMBOL_INDEX_WILD) != 0) symbol.SetState(SymbolState::ETC_1);
    }
  }

  // Two or more scatters in columns 0 to 3 slow down the last reel. Any other landing takes the
  // effect away, including that of the last reel itself.
  if (reelIndex == kAnticipationReel && !forced && !m_bRandomWildSpin &&
      GetResultSymbolCount(kAnticipationReel, SYMBOL_INDEX_SCATTER) >= 2) {
    ShowReelAccEffect(kLastReel);
  } else {
    HideReelAccEffect();
  }

  int stopped = 0;
  int scatters = 0;
  for (const Ref<Reel>& each : m_ReelController->Reels()) {
    // A reel past its slowdown counts as stopped even though it may still be settling.
    const bool atRest =
        !each->isSpin() || each->spin()->currentState() > lumora::SpinState::SlowdownState;
    if (!atRest) continue;
    ++stopped;
    for (int row = 2; row < each->activeSymbolCount(); ++row) {
      if ((each->GetSymbol(row).ID() & SYMBOL_INDEX_SCATTER) != 0) ++scatters;
    }
  }
  const bool startsRun = model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get();
  // Teasing goes on while fewer than two of the stopped reels lack a scatter, taking one scatter
  // per reel. Two stopped with one scatter gives 1 and teases; three stopped with one gives 2 and
  // does not, unless free games are won. Two scatters tease on any reel but the last.
  const bool teases =
      stopped - scatters < 2 || (scatters >= 2 && reelIndex != kLastReel) || startsRun;
  if (teases && !forced && !m_bRandomWildSpin) {
    bool found = false;
    if (reel.activeSymbolCount() >= kTeaseLeastRows) {
      for (int row = 2; row < reel.activeSymbolCount(); ++row) {
        Symbol& symbol = reel.GetSymbol(row);
        if ((symbol.ID() & SYMBOL_INDEX_SCATTER) == 0) continue;
        found = true;
        symbol.SetState(SymbolState::ETC_1);
        StartRoutine(ScatterTease(Ref<Symbol>(symbol)));
      }
    }
    if (found) {
      // One scatter picks entry 0, two pick entry 1, and three or more entry 2; a shorter list
      // stays silent.
      const int i = scatters == 2 ? 1 : (scatters >= 3 ? 2 : 0);
      const SoundList& list = Sounds("ScatterWaitSFXList");
      if (i < std::ssize(list)) PlaySFX(SoundAt(list, i));
    }
  } else if (stopped >= 4 && scatters <= 1) {
    // With four reels down and one scatter at most, the earlier scatters leave ETC_3, the state
    // ScatterTease put them in.
    for (int r = 0; r < reelIndex; ++r) {
      Reel& earlier = m_ReelController->GetReel(r);
      for (int row = 2; row < earlier.activeSymbolCount(); ++row) {
        Symbol& symbol = earlier.GetSymbol(row);
        if ((symbol.ID() & SYMBOL_INDEX_SCATTER) != 0 && symbol.GetState() == SymbolState::ETC_3) {
          symbol.SetState(SymbolState::NORMAL);
        }
      }
    }
  }
}

Routine Slot67::ScatterTease(Ref<Symbol> symbol) {
  co_await Seconds(kTeaseTurn);
  // A forced stop during the wait leaves the symbol in the state it has.
  if (symbol && !m_ReelController->IsForceStop()) symbol->SetState(SymbolState::ETC_3);
}

// Counts in the answer rather than on the reels, over columns 0 to reelIndex inclusive. The active
// rows include two for growth, so with 6 active and a growth of 1, five entries of a column are
// read. An ID counts if it shares any bit with symbolID.
int Slot67::GetResultSymbolCount(int reelIndex, int symbolID) const {
  if (!model->spinResult) return 0;
  const SpinResult& result = *model->spinResult;
  int count = 0;
  for (int r = 0; r <= reelIndex && r < result.symbols.size(); ++r) {
    const SharedList<int>& column = result.symbols[r];
    const int rows = m_ReelController->GetReel(r).activeSymbolCount() + m_ExpandReelCount - 2;
    for (int i = 0; i < rows && i < column.size(); ++i) {
      if ((column[i] & symbolID) != 0) ++count;
    }
  }
  return count;
}

void Slot67::ShowReelAccEffect(int reelIndex) {
  // Takes back the wilds' ETC_1, which the landing handler may have set just before this call.
  for (int r = 0; r < reelIndex && r < m_NormalReelController->GetCount(); ++r) {
    Reel& reel = m_NormalReelController->GetReel(r);
    for (int row = m_ExpandReelCount; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      if ((symbol.ID() & SYMBOL_INDEX_WILD) != 0) symbol.SetState(SymbolState::NORMAL);
    }
  }
  ShowHighlightPanel();
  // Set before the check for ReelAcc, so the reel's timing is the same without the effect node.
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, reelAccEffectTime);
  if (!ReelAcc) return;
  const Vec3 at = m_ReelController->GetReel(reelIndex).GetNode().WorldPosition();
  const Vec3 own = ReelAcc->WorldPosition();
  // Moves to the reel in x and y but keeps its own z, and with it its depth in the scene.
  ReelAcc->SetWorldPosition(Vec3(at.x, at.y, own.z));
  ReelAcc->SetActive(false);
  if (ReelAccSkel) ReelAccSkel->Reset();
  ReelAcc->SetActive(true);
  if (ReelAccSkel) ReelAccSkel->Play("Acc");
}

void Slot67::HideReelAccEffect() {
  // Returns early when the effect is not shown, so a highlight panel opened by the thunderbolt is
  // not closed from here.
  if (!ReelAcc || !ReelAcc->IsActiveSelf()) return;
  HideHighlightPanel();
  if (ReelAccSkel) ReelAccSkel->Reset();
  ReelAcc->SetActive(false);
}

void Slot67::OnChangeSymbolReel(Symbol& symbol, int /*reelIndex*/) {
  if (symbol.ID() == SYMBOL_INDEX_SCATTER && ReelAcc && ReelAcc->IsActiveSelf()) {
    // The overwrite is good for one use, so it is added anew on each change to such a symbol.
    symbol.AddOverwriteState(SymbolState::ETC_2, SymbolState::SPIN, 0, 0, /*useOnce=*/true);
  } else if (symbol.ID() == SYMBOL_INDEX_HIGH1 && IsSuperRespin()) {
    symbol.AddOverwriteState(SymbolState::NORMAL, SymbolState::SPIN, 0, 0, /*useOnce=*/true);
  }
}

void Slot67::OnReelEndHandler(int reelIndex, Reel& reel) {
  // Reel 0 coming to rest is the signal for the change-over to the board.
  if (reelIndex == 0 && m_bTransing && !IsSuperRespin()) {
    ChangeReel(true, true);
    ReelFlags flags = kFirstBoardRowFlag;
    // Each step shifts by five bits and adds one more row. With no growth the loop runs three
    // times, 30, 990, 31710, 1014750, which is four rows; the mask below then drops bits for cells
    // the board does not have.
    for (int i = 0; i < m_ExpandReelCount + 3; ++i) flags = flags * 32 + kFirstBoardRowFlag;
    SuperRespinEffect();
    SuperRespin->reelController->StartSpin(flags & SuperRespin->reelController->GetAllIndexFlag());
    m_NormalReelController->StopSpin(true);
    PlaySound("StartRespinSFX");
    StartRoutine(OpenBoardAfterDelay());
  } else if (IsSuperRespin() && !m_NormalReelController->IsSpin()) {
    // The ordinary reels are hidden only once none of them is spinning.
    m_NormalReelController->GetNode().SetActive(false);
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

Routine Slot67::OpenBoardAfterDelay() {
  co_await Seconds(kBoardStopAfter);
  // Cleared before the stop, so that from here on StopSpin treats the player's stops as usual.
  m_bTransing = false;
  SuperRespin->reelController->StopSpin(false);
}

// ---- Thunderbolt wilds

// The herald plays, the rows may grow, and the wilds drop one by one onto the spinning reels;
// only then do the reels stop.
Routine Slot67::ThunderBoltCoroutine() {
  std::vector<int> cells;
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras();
  if (extras.size() >= kCells) {
    for (int cell = 0; cell < kCells; ++cell) {
      if (extras[cell] == SYMBOL_INDEX_WILD) cells.push_back(cell);
    }
  }
  int dropped = 0;
  if (!cells.empty()) {
    co_await Seconds(1);
    ShowHighlightPanel();
    StopPickedSpinSound();
    StopNormalAutoBGM();
    // The two flags agree outside free games and on the answer that starts them; in free games
    // already under way this music is not started.
    if (model->isFreeSpin.Get() == model->isFreeSpinStart.Get()) {
      PlaySound("ThunderboltBGM", {.repeat = kEndlessRepeat});
    }
    if (Herald) {
      Herald->GetNode().SetActive(true);
      Herald->Reset();
      Herald->Play("RespinEFF");
    }
    PlaySound("HeraldSFX");
    co_await Seconds(1);
    if (Herald) Herald->GetNode().SetActive(false);
    co_await Seconds(0.5f);
    std::vector<int> order = cells;
    // A shuffle in place: each position swaps with a random one from itself to the end, so every
    // wild is dropped exactly once.
    for (int i = 0; i + 1 < std::ssize(order); ++i) {
      std::swap(order[i], order[Random::Range(i, static_cast<int>(order.size()))]);
    }
    // The rows grow before the drop, and the second's wait below comes between the two.
    if (m_ExpandReelCount >= 1) {
      TransitionReel();
      PlaySound("ExpandReelSFX");
    }
    co_await Seconds(1);
    for (const int cell : order) {
      if (dropped > 0) co_await Seconds(Random::Range(kThunderLeastPause, kThunderMostPause));
      Reel& reel = m_NormalReelController->GetReel(cell % kColumns);
      // Cells count row by row from the top, positions from the bottom. With 5 columns and 6 rows,
      // cell 7 is column 2 in the second row from the top, which is position 4.
      const int position = model->reelRow() - 1 - cell / kColumns;
      const Vec2 at = position < std::ssize(m_SymbolPos) ? m_SymbolPos[position] : Vec2(0, 0);
      if (const Ref<Symbol> wild = reel.AddStickySymbol(position, SYMBOL_INDEX_WILD, at,
                                                        /*overwrite=*/true, /*local=*/true)) {
        if (wild->GetNode().ChildCount() > kStickyWildChild) {
          Node& child = wild->GetNode().Child(kStickyWildChild);
          if (const Ref<Skeleton> skeleton = child.Get<Skeleton>()) skeleton->Reset();
          // Each later wild is drawn in front of the ones before it.
          if (const Ref<Renderer> renderer = child.Get<Renderer>())
            renderer->sortingOrder += dropped;
        }
        wild->SetState(SymbolState::STICKY);
      }
      PlaySound("WildStickySFX");
      ++dropped;
    }
    co_await Seconds(symbolAnimationTime);
    HideHighlightPanel();
  }
  m_NormalReelController->SetAdditionalDurationTimeOnce(0, kReel0Lead);
  if (m_ExpandReelCount == 0 && dropped == 0) {
    co_await Seconds(m_NormalReelController->GetReelStopDelay(0));
  }
  // Lifts the block on StopSpin as the reels are told to stop.
  m_bRandomWild = false;
  m_ReelController->StopSpin(false);
}

// The wilds stand in the reels themselves once the result is shown.
void Slot67::RandomStickyWildSymbol() {
  // Uses the same mapping from cell to row as the drop. The sticky copies are removed at the next
  // Spin, while these symbols belong to the reels.
  if (!model->spinResult || model->spinResult->extras.size() < kCells) return;
  const Extras& extras = model->spinResult->extras;
  for (int cell = 0; cell < kCells; ++cell) {
    if (extras[cell] != SYMBOL_INDEX_WILD) continue;
    Reel& reel = m_NormalReelController->GetReel(cell % kColumns);
    reel.SetSymbol(model->reelRow() - 1 - cell / kColumns, SYMBOL_INDEX_WILD);
  }
}

}  // namespace lumora
