// Game 67: the result, the board's mysteries and merged high symbols, and the free games.
#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot67/slot67.h"
#include "games/slot67/slot67_board.h"
#include "games/slot67/slot67_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kSettlingPause = 0.5f;
constexpr float kMysteryTurn = 3;
constexpr float kMysteryPopupSeconds = 1.5f;
constexpr float kStepPause = 0.5f;
constexpr float kPlusFlight = 0.75f;
constexpr float kMergedFadeDelay = 0.2f;
constexpr float kMergedFade = 0.1f;
constexpr float kSourceDrop = 0.3f;
constexpr int kHitLook = 1;

// The start of a merged symbol's animation names: a run of 3 gives "1x3_". A single cell, or a run
// longer than six, gives an empty string, for which the caller plays "1x1_win".
std::string RunPrefix(int length) {
  if (length >= 2 && length <= 6) return "1x" + std::to_string(length) + "_";
  return "";
}

}  // namespace

// ---- The result

Routine Slot67::ResultState() {
  // The steps run strictly in turn: mysteries settle on the board, wins show, a big win gets its
  // popup, free games are handled, coins are paid, and last comes the respin's start or the mode
  // of the next spin.
  const SpinResult spinData = BeginResult();
  // Kept because the board turns win skipping off for the length of this result; the value goes
  // back near the end.
  const bool useWinSkip = m_bUseWinSkip;
  if (model->isRespinTrigger()) m_bRespinInFreeGames = IsRespinInFreeGames();

  // Asked once for the whole result. The steps after SetModeForNextSpin ask IsSuperRespin again,
  // because they depend on the mode of the coming spin.
  const bool onBoard = IsSuperRespin();
  if (onBoard) {
    m_bUseWinSkip = false;
    co_await SuperRespinMysteryCoroutine(spinData);
  } else {
    RandomStickyWildSymbol();
    StopSound("ThunderboltBGM");
  }

  const Coins win = WinOf(spinData);
  _isBigwin = IsBigWin(win);
  co_await Inline(ShowWins(spinData));

  if (_isBigwin) {
    StopNormalAutoBGM();
    if (!onBoard) StartBigWinLoop();
    // The free games' total is changed only while the big-win popup is open, and only when this
    // spin starts or extends free games. The saved value returns right after, so the later steps
    // work with the real total.
    const Coins saved = model->totalFreespinWinCoin.Get();
    if (model->isFreeSpin.Get() &&
        (model->isFreeSpinStart.Get() || model->isExtraFreeSpinStart.Get())) {
      model->totalFreespinWinCoin.Set(CoinsLessPlus(saved, spinData.totalEarnCoin, win));
    }
    co_await OpenBigwinPopup(win);
    model->totalFreespinWinCoin.Set(saved);
    StopBigwinLoopHitSymbolsAndDrawPaylines();
  }

  // The merged first column stays through the wins and the big-win popup, and goes only on the
  // run's last spin.
  if (onBoard && model->isRespinEnd) SuperRespin->Hide_Expand_1st_Reel();
  ClearPaylines();
  if (m_IsResultSkip) OnResultSkip();

  bool freeGameStep = true;
  if (model->isFreeSpin.Get()) {
    // FreespinCoroutine tests the start flag first, so clearing it keeps a super respin inside
    // free games from playing the start of a run again.
    if (onBoard) model->isFreeSpinStart.Set(false);
    co_await FreespinCoroutine(spinData);
  } else if (model->isFreeSpinStart.Get()) {
    model->isFreeSpin.Set(true);
    // On the board only the flag is set here; the Skyhall and the announcement don't run in this
    // step.
    if (!onBoard) co_await FreespinCoroutine(spinData);
  } else {
    freeGameStep = false;
  }
  if (!freeGameStep) {
    if (model->isRespin()) {
      // The run's earlier wins and this one are shown together at once, but paid only at the end:
      // with 300 gathered and 50 now, 350 is shown, and EarnCoin gets 350 only if this was the
      // last respin.
      const Coins shown = Slot67_totalWinCoinExceptNotExistLine + win;
      OnWinSpin(shown, 0);
      if (model->isRespinEnd) EarnCoin(shown);
    } else {
      EarnCoin(spinData.totalEarnCoin);
    }
  } else if (onBoard && model->isRespinEnd && !m_bRespinInFreeGames) {
    // Free games won during the super respin wait for its end, and the respin still pays its own
    // run: the free games' total starts after it.
    const Coins shown = Slot67_totalWinCoinExceptNotExistLine + win;
    OnWinSpin(shown, 0);
    EarnCoin(shown);
    model->totalFreespinWinCoin.Set(
        CoinsLessPlus(model->totalFreespinWinCoin.Get(), spinData.totalEarnCoin, 0));
  }

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(spinData);
  } else {
    SetModeForNextSpin();
    // Read after the next mode is set, so it holds only when the board stays in use and its grade
    // is above the first.
    const bool boardBackToHigh1 = IsSuperRespin() && m_RespinHighGrade > SYMBOL_INDEX_HIGH1;
    if (!IsSuperRespin()) ReplayWinsIfAtRest();
    if (boardBackToHigh1) ChangeToHigh1();
  }

  m_bUseWinSkip = useWinSkip;
  // The next spin's mystery step compares its answer with this one. After the run's last spin the
  // list is emptied, so a new run isn't compared with the old run's cells.
  prevExtras = model->isRespinEnd || !spinData.extras || spinData.extras.empty()
                   ? Extras(std::vector<int64_t>{})
                   : spinData.extras.Clone();
  m_State = SlotState::EndResultState;
}

// Shows the hits, then works out two amounts: `coins` is this spin's own win, and `shown` is the
// total that the win display counts to, which in free games or a kept respin includes what was
// gathered before.
Routine Slot67::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  // The choice between the two hit lists follows the setting; RespinHitSymbolCoroutine makes the
  // same choice for the board, so both mark the same pays.
  const RowsByReel hits = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES
                              ? spinData.hitReelIndexListExceptNotExistLine
                              : spinData.hitReelIndexList;
  const bool onBoard = IsSuperRespin();
  if (onBoard) {
    co_await RespinHitSymbolCoroutine(spinData);
  } else if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true);
    DrawPaylinesAll();
    if (!_isBigwin) PlayWinAndStopSFXSequence();
  }

  const bool byLines = winCoinsType == ResultWincoinsType::PAYLINES;
  const Coins w = WinOf(spinData);
  const bool keptRespin = keepWinCoinWhileRespin && model->isRespin();
  Coins coins = 0;
  Coins shown = 0;
  // With a multiplier animation the count uses the amounts before multiplication (the "Ori"
  // totals); otherwise it uses the final ones.
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    coins = byLines ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin;
    if (model->isFreeSpin.Get()) {
      shown = CoinsLessPlus(coins, w, model->totalFreespinWinCoin.Get());
    } else if (keptRespin) {
      shown = CoinsLessPlus(coins, w, Slot67_totalWinCoinExceptNotExistLine);
    } else {
      shown = coins;
    }
  } else {
    coins = byLines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin;
    if (model->isFreeSpin.Get()) {
      shown = CoinsLessPlus(coins, spinData.totalEarnCoin, model->totalFreespinWinCoin.Get());
    } else if (keptRespin) {
      shown = coins + Slot67_totalWinCoinExceptNotExistLine;
    } else {
      shown = coins;
    }
  }
  // A big win stops here, before any count starts; ResultState then opens its popup.
  if (_isBigwin) co_return;

  // A free game without a win leaves the total alone, while a respin outside free games counts
  // again: with 300 gathered and nothing new, `shown` is 300 and is still sent, but the instant
  // display below is skipped.
  if (shown != 0 && (coins != 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = shown;
    OnWinSpin(shown);
  }
  if (coins != 0) {
    m_EarnCoin = coins;
    ShowInstantWinCoins(coins);
  }
  // The last respin holds the display even without a hit, since its merged symbols have just
  // appeared.
  if (hits || (onBoard && model->isRespinEnd)) {
    co_await Inline(HoldWinDisplay(winDurationTime + winDelayTime));
  }
  DoSkipHitAllSymbols();
}

// The lines stay where no replay ran behind a big win.
void Slot67::StopBigwinLoopHitSymbolsAndDrawPaylines() {
  if (m_BigwinHitSymbolsAndDrawPaylinesCoroutine.IsRunning()) {
    VeskSlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines();
  }
}

// ---- The board's cells

Symbol& Slot67::BoardSymbol(int cell) const {
  // Each board reel has a single cell, so its symbol 0 is the cell itself.
  return SuperRespin->reelController->GetReel(cell).GetSymbol(0);
}

void Slot67::SetBoardCell(int cell, int id, SymbolState state, int index) {
  Reel& reel = SuperRespin->reelController->GetReel(cell);
  reel.SetSymbol(0, id).SetState(state, index);
}

// ---- Mysteries

Routine Slot67::SuperRespinMysteryCoroutine(SpinResult spinData) {
  // The answer's extras hold the cells by index, the number of mysteries at kMysteryCountIndex,
  // and from kFirstMysteryIndex on a pair for each mystery: its cell, then its kind. The second
  // mystery (k = 1) thus has its cell at kFirstMysteryIndex + 2 and its kind one further.
  if (!model->isRespin()) co_return;
  if (model->isRespinEnd) {
    SuperRespin->SetRespinCount(model->respin, m_RespinHighGrade);
    co_return;
  }
  const Extras current = spinData.extras ? spinData.extras.Clone() : Extras(std::vector<int64_t>{});
  const int previousCount =
      prevExtras.size() > kMysteryCountIndex ? static_cast<int>(prevExtras[kMysteryCountIndex]) : 0;
  const int count =
      current.size() > kMysteryCountIndex ? static_cast<int>(current[kMysteryCountIndex]) : 0;

  bool paused = false;
  // Any change among the cells in play since the last answer earns a short pause. The range is the
  // 20 cells of the starting board plus the added rows, capped at kCells. With no earlier answer
  // to compare, a respin count above 2 is taken as a change.
  if (prevExtras.size() > kMysteryCountIndex && current.size() > kMysteryCountIndex) {
    const int cells = std::min(20 + kColumns * m_ExpandReelCount, kCells);
    for (int cell = 0; cell < cells && !paused; ++cell) {
      paused = prevExtras.Get(cell) != current.Get(cell);
    }
  } else if (current.size() > kMysteryCountIndex && model->respin > 2) {
    paused = true;
  }
  if (paused) {
    co_await Seconds(kSettlingPause);
  } else {
    // The counter is refreshed here only when nothing changed; the paused branch leaves it as it
    // is.
    SuperRespin->SetRespinCount(model->respin, m_RespinHighGrade);
  }
  // Without a higher count there is no new mystery to open, so the sticky symbols and the merged
  // column's animation stay untouched.
  if (count <= previousCount) co_return;

  RemoveAllStickySymbols();
  SuperRespin->StopExpandHigh();
  for (int k = 0; k < count && current.Has(kFirstMysteryIndex + 2 * k + 1); ++k) {
    const int cell = static_cast<int>(current[kFirstMysteryIndex + 2 * k]);
    if (cell < 0 || cell >= SuperRespin->reelController->GetCount()) continue;
    // The loop starts from the first pair each time, so mysteries opened on earlier spins are
    // listed again; this test passes over a cell that already held one.
    const bool isNew =
        prevExtras.Get(cell) != SYMBOL_INDEX_MYSTERY && current.Get(cell) == SYMBOL_INDEX_MYSTERY;
    if (!isNew) continue;
    const int kind = static_cast<int>(current[kFirstMysteryIndex + 2 * k + 1]);
    Symbol& mystery = BoardSymbol(cell);
    mystery.SetState(SymbolState::ETC_2, MysteryLook(kind));
    mystery.AddOverwriteState(SymbolState::NORMAL, SymbolState::NORMAL, MysteryLook(kind), 0);
    PlaySound("ChangeMyterySFX");
    co_await Seconds(kMysteryTurn);
    if (kind == kMysteryUp) {
      co_await IdentityOfMysteryPopup("Up");
      co_await MysteryUp(current);
    } else if (kind == kMysteryThunder) {
      co_await IdentityOfMysteryPopup("Thunder");
      co_await MysteryThunder(current);
    } else if (kind == kMysteryPlus) {
      // The flyers are put on the mystery with their children hidden and centred, since
      // MysteryPlus moves only the children and they must set off from this cell.
      for (const Ref<Node>& flyer : AddHighObject) {
        if (!flyer) continue;
        const Vec3 at = SuperRespin->reelController->GetReel(cell).GetNode().WorldPosition();
        flyer->SetWorldPosition(Vec3(at.x, at.y, 0));
        for (int i = 0; i < flyer->ChildCount(); ++i) {
          flyer->Child(i).SetActive(false);
          flyer->Child(i).SetLocalPosition(Vec3(0, 0, 0));
        }
      }
      std::vector<int> free;
      for (const int neighbour : NeighboursOf(cell)) {
        // A taken or missing neighbour stays in the list as -1 rather than being dropped, because
        // the position in the list also picks the flyer. If the second neighbour is taken, the
        // third still gets the flyer at index 2.
        const bool open = neighbour >= 0 && BoardSymbol(neighbour).ID() == SYMBOL_INDEX_BLANK;
        free.push_back(open ? neighbour : -1);
      }
      // With no free neighbour, both the popup and the flight are left out.
      if (std::ranges::any_of(free, [](int n) { return n >= 0; })) {
        co_await IdentityOfMysteryPopup("Plus");
        co_await MysteryPlus(free);
      }
    }
  }
  co_await Seconds(kStepPause);
}

Routine Slot67::IdentityOfMysteryPopup(std::string mysteryType) {
  PlaySound("IdentityOfMyteryPopupSFX");
  co_await ShowPopup<Slot67_IdentityOfMystery>(SLOT_IDENTITYOFMYSTERY_ID, mysteryType,
                                               kMysteryPopupSeconds);
}

// One more row: its cells that the answer fills show the grade's high symbol, one by one.
Routine Slot67::MysteryUp(Extras current) {
  // The first cell of the row to add, worked out before the row count goes up: cell 20 with no row
  // added yet, and kColumns further for each added row.
  const int first = 20 + kColumns * m_ExpandReelCount;
  if (first + kColumns > SuperRespin->reelController->GetCount()) {
    co_await NextFrame();  // The board has no row left to add.
    co_return;
  }
  // The new row is blanked, extra symbols included, before TransitionReel brings it in, so no old
  // symbol shows on it.
  for (int cell = first; cell < first + kColumns; ++cell) {
    Reel& reel = SuperRespin->reelController->GetReel(cell);
    for (int i = 0; i < reel.SymbolListCount(); ++i) {
      reel.SetSymbolIncludeExtraSymbols(i, SYMBOL_INDEX_BLANK);
    }
  }
  // The answer's value at kExpandIndex caps the row count, so it can't pass what the answer
  // allows.
  m_ExpandReelCount =
      std::min(m_ExpandReelCount + 1, static_cast<int>(current.Get(kExpandIndex, 2)));
  TransitionReel();
  PlaySound("MysteryUpSFX");
  co_await Seconds(1);
  for (int cell = first; cell < first + kColumns; ++cell) {
    if (current.Get(cell) == 0) continue;
    SetBoardCell(cell, GetHighSymbolID(m_RespinHighGrade), SymbolState::HIT, kHitLook);
    SuperRespin->ShowStickyBox(cell);
    PlaySound("AppearHighSFX");
    co_await Seconds(kStepPause);
  }
  // The last symbol has already had half a second of its animation, so only the rest is awaited: 2
  // seconds would leave 1.5. The floor of 0 covers a shorter animation.
  co_await Seconds(std::max(symbolAnimationTime - kStepPause, 0.0f));
}

// Every held high symbol takes the next grade, and so does the merged first column.
Routine Slot67::MysteryThunder(Extras current) {
  // The old grade is needed after the change, to tell UpdateHighSymbol which child of the merged
  // column to fade away from.
  const int old = m_RespinHighGrade;
  m_RespinHighGrade = ThunderGrade(old, current);
  const int cells =
      std::min(CellsInPlay(m_ExpandReelCount), SuperRespin->reelController->GetCount());
  for (int cell = 0; cell < cells; ++cell) {
    // A bit test rather than an equality, so a high symbol of any grade passes while blanks and
    // mysteries that lack these bits are left alone.
    if ((BoardSymbol(cell).ID() & SYMBOL_INDEX_HIGH) == 0) continue;
    SetBoardCell(cell, GetHighSymbolID(m_RespinHighGrade), SymbolState::HIT, kHitLook);
    SuperRespin->ShowStickyBox(cell);
  }
  UpdateHighSymbol(GetHighIndex(old), GetHighIndex(m_RespinHighGrade), SuperRespin->MergedHigh,
                   /*hit=*/true, /*loop=*/false);
  SuperRespin->SetHighGrade(m_RespinHighGrade);
  PlaySound("MysteryThunderSFX");
  co_await Seconds(symbolAnimationTime);
}

// High symbols fly from the mystery onto its free neighbours.
Routine Slot67::MysteryPlus(std::vector<int> neighbours) {
  // Each flyer has one child for each grade, so one index picks the same symbol on all of them.
  const int child = GetHighIndex(m_RespinHighGrade);
  for (int direction = 0; direction < std::ssize(neighbours); ++direction) {
    const int cell = neighbours[direction];
    if (cell < 0 || direction >= std::ssize(AddHighObject) || !AddHighObject[direction]) continue;
    const Ref<Node>& flyer = AddHighObject[direction];
    flyer->SetActive(true);
    if (child >= flyer->ChildCount()) continue;
    const Ref<Node> shown(flyer->Child(child));
    shown->SetActive(true);
    const Vec3 to = SuperRespin->reelController->GetReel(cell).GetNode().WorldPosition();
    // Only the child moves, in world space; its flyer stays on the mystery.
    MoveTo(shown, Vec3(to.x, to.y, 0), kPlusFlight, Space::World).Ease(Ease::OutQuad);
  }
  co_await Seconds(kPlusFlight);
  for (const Ref<Node>& flyer : AddHighObject) {
    if (!flyer) continue;
    for (int i = 0; i < flyer->ChildCount(); ++i) {
      // Tweens are stopped before the position is cleared, as one still running would move the
      // child away from its centre again.
      KillTweens(Ref<Node>(flyer->Child(i)));
      flyer->Child(i).SetActive(false);
      flyer->Child(i).SetLocalPosition(Vec3(0, 0, 0));
    }
  }
  // The board's cells change only after the flight, so a symbol appears where its flyer has just
  // landed.
  for (const int cell : neighbours) {
    if (cell < 0) continue;
    SetBoardCell(cell, GetHighSymbolID(m_RespinHighGrade), SymbolState::HIT, kHitLook);
    SuperRespin->ShowStickyBox(cell);
  }
  PlaySound("MysteryPlusSFX");
  co_await Seconds(symbolAnimationTime);
}

// ---- Merged high symbols

// At the end of a run each vertical run of held cells shows as one tall symbol; the runs that a
// pay touches loop their win.
Routine Slot67::RespinHitSymbolCoroutine(SpinResult spinData) {
  // Earlier respins have nothing to merge: the held cells become tall symbols once, on the run's
  // last spin.
  if (!model->isRespinEnd) co_return;
  const Slot67_IndvReelController& board = *SuperRespin->reelController;
  const int cells = std::min(20 + kColumns * m_ExpandReelCount, board.GetCount());
  std::vector<int> occupied(cells, 0);
  for (int cell = 0; cell < cells; ++cell) {
    occupied[cell] = BoardSymbol(cell).ID() != SYMBOL_INDEX_BLANK ? 1 : 0;
  }
  // The loop below reads a positive entry as the length of a run that begins at that cell and
  // takes in the cells kColumns apart after it; other entries are passed over.
  const std::vector<int> runs = MergedRuns(occupied, m_ExpandReelCount);

  std::vector<bool> marked(cells, false);
  const RowsByReel hits = hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES
                              ? spinData.hitReelIndexListExceptNotExistLine
                              : spinData.hitReelIndexList;
  if (hits) {
    for (int column = 0; column < hits.size(); ++column) {
      for (const int position : hits[column]) {
        // Hit positions count rows from the opposite end to the board's cells. With 4 rows,
        // position 0 in column 2 is cell 3 * kColumns + 2, and position 3 is cell 2. Cells beyond
        // those in play are dropped.
        const int cell = (model->reelRow() - 1 - position) * kColumns + column;
        if (cell >= 0 && cell < cells) marked[cell] = true;
      }
    }
  }

  const int child = GetHighIndex(m_RespinHighGrade);
  for (int cell = 0; cell < cells; ++cell) {
    const int length = runs[cell];
    if (length <= 0) continue;
    const Ref<Node> object = TakeMergedHigh();
    if (!object) continue;
    object->SetActive(true);
    object->SetParent(Ref<Node>(board.GetNode()), Placement::KeepLocal);
    const Vec3 at = board.GetReel(cell).GetNode().LocalPosition();
    // The tall symbol is moved from its first cell to sit over the whole run: a run of 3 shifts by
    // two steps, a single cell by none.
    const float offset =
        length >= 2 && length <= 6 ? MergedHighStepY * static_cast<float>(length - 1) : 0.0f;
    object->SetLocalPosition(Vec3(at.x, at.y - offset, at.z));
    bool hit = false;
    // One paid cell is enough to make the whole run win.
    for (int i = 0; i < length; ++i) hit = hit || marked.at(cell + kColumns * i);
    if (child < object->ChildCount()) {
      Node& shown = object->Child(child);
      shown.SetActive(true);
      if (const Ref<Skeleton> skeleton = shown.Get<Skeleton>()) {
        // The symbol starts invisible and fades in after a short delay while "expend" already
        // plays. A hit run then goes on to loop its win; the others stay at the end of their first
        // animation.
        skeleton->SetAlpha(0);
        const std::string prefix = RunPrefix(length);
        skeleton->Play(prefix.empty() ? "1x1_win" : prefix + "expend");
        if (hit) skeleton->QueueLoop(prefix.empty() ? "1x1_win" : prefix + "win");
        FadeTo(skeleton, 1.0f, kMergedFade).Delay(kMergedFadeDelay);
      }
    }
    // Both lists grow together, so an index names the same symbol in each; ChangeToHigh1 depends
    // on that.
    m_MergedHigh.push_back(object);
    m_MergedHighHitInfo.push_back(hit);
  }
  StopSound("SuperRespinBGM");
  SuperRespinEffect();
  SuperRespin->SetRespinEnd();
  PlaySound("RespinEndSFX");
  if (hits) {
    co_await Seconds(symbolAnimationTime);
    m_IsStepSkip = false;
    if (!_isBigwin) PlayWinAndStopSFXSequence();
  }
}

// Hides and resets every merged symbol and hands it to the pool. Both lists are emptied together
// so that their indices keep matching.
void Slot67::ClearMergedHigh() {
  for (const Ref<Node>& object : m_MergedHigh) {
    if (!object) continue;
    for (int i = 0; i < object->ChildCount(); ++i) {
      Node& child = object->Child(i);
      if (const Ref<Skeleton> skeleton = child.Get<Skeleton>()) {
        skeleton->SetAlpha(0);
        skeleton->Reset();
      }
      child.SetActive(false);
    }
    object->SetActive(false);
    m_MergedHighObjectPool.push_back(object);
  }
  m_MergedHigh.clear();
  m_MergedHighHitInfo.clear();
}

void Slot67::ChangeToHigh1() {
  const int from = GetHighIndex(m_RespinHighGrade);
  for (int i = 0; i < std::ssize(m_MergedHigh); ++i) {
    // The hit mark is passed both as hit and as loop, so paid symbols go on looping at the first
    // grade while the others stand still.
    UpdateHighSymbol(from, 0, m_MergedHigh[i], m_MergedHighHitInfo[i], m_MergedHighHitInfo[i]);
  }
  if (!SuperRespin || !SuperRespin->reelController) return;
  for (const Ref<Reel>& reel : SuperRespin->reelController->Reels()) {
    if ((reel->GetSymbol(0).ID() & SYMBOL_INDEX_HIGH) != 0) {
      reel->SetSymbol(0, SYMBOL_INDEX_HIGH1).SetState(SymbolState::NORMAL);
    }
    // The first and last entries of the reel's full list are blanked after the visible cell is
    // set, so no old grade remains beside it.
    reel->SetSymbolIncludeExtraSymbols(0, SYMBOL_INDEX_BLANK);
    reel->SetSymbolIncludeExtraSymbols(reel->SymbolListCount() - 1, SYMBOL_INDEX_BLANK);
  }
}

// Swaps the visible child of a merged symbol from one grade to another. A missing object or an
// index outside its children changes nothing.
void Slot67::UpdateHighSymbol(int from, int to, const Ref<Node>& mergedHigh, bool hit, bool loop) {
  if (!mergedHigh || from < 0 || to < 0 || from >= mergedHigh->ChildCount() ||
      to >= mergedHigh->ChildCount()) {
    return;
  }
  const Ref<Node> source(mergedHigh->Child(from));
  const Ref<Node> target(mergedHigh->Child(to));
  const Ref<Skeleton> sourceSkeleton = source->Get<Skeleton>();
  const Ref<Skeleton> targetSkeleton = target->Get<Skeleton>();
  std::string name = "1x1_win";
  const auto playing = sourceSkeleton ? sourceSkeleton->Current() : nullptr;
  const std::string current = playing ? playing->Name() : "1x1";
  // The length of the run is read from the animation now playing: "1x3_expend" leads to "1x3_win"
  // on the new child. With no animation, or one of a single cell, it is "1x1_win".
  for (const char* prefix : {"1x2", "1x3", "1x4", "1x5", "1x6"}) {
    if (current.starts_with(prefix)) name = std::string(prefix) + "_win";
  }
  if (targetSkeleton) {
    KillTweens(targetSkeleton);
    target->SetActive(true);
    targetSkeleton->Reset();
    targetSkeleton->SetAlpha(0);
    const auto played = targetSkeleton->Play(name, loop);
    // A time scale of 0 holds the symbol on the pose where the animation starts, for runs without
    // a pay.
    if (played) played->timeScale = hit ? 1.0f : 0.0f;
    FadeTo(targetSkeleton, 1.0f, kMergedFade).Delay(kMergedFadeDelay);
  }
  // When both grades are the same, source and target are one child, and hiding it would remove the
  // symbol just shown.
  if (from != to && sourceSkeleton) {
    KillTweens(sourceSkeleton);
    // The old child goes after 0.3 seconds, just when the new one is fully visible (0.2 of delay
    // and 0.1 of fade), so no gap shows between them.
    DelayCall(kSourceDrop, {this, [source, sourceSkeleton] {
                              // The symbol may be gone by the time the delayed call runs, so both
                              // references are tested again.
                              if (!source || !sourceSkeleton) return;
                              sourceSkeleton->SetAlpha(0);
                              sourceSkeleton->Reset();
                              source->SetActive(false);
                            }});
  }
}

// ---- Free games

RunPopups Slot67::GetRunPopups() const {
  return {.start = {.templateName = "Slot67_FreespinIntro",
                    .id = SLOT_FREESPIN_POPUP_ID,
                    .sound = "FreespinPopupSFX",
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot67_FreespinMore",
                    .id = SLOT_EXTRASPIN_POPUP_ID,
                    .closeAfter = 2.5f,
                    .sound = "FreespinPopupSFX"},
          .result = {.templateName = "Slot67_FreespinCongrats",
                     .id = SLOT_FREESPINRESULT_POPUP_ID,
                     .sound = "FreespinResultPopupSFX",
                     .music = PopupMusic::Stop}};
}

Routine Slot67::OpenFreeGamePopup() { co_await ShowRunPopup(RunPopupKind::Start); }
Routine Slot67::OpenExtraPopup() { co_await ShowRunPopup(RunPopupKind::Extra); }
Routine Slot67::OpenFreespinsResultPopup() { co_await ShowRunPopup(RunPopupKind::Result); }

Routine Slot67::FreespinCoroutine(SpinResult spinData) {
  StopNormalAutoBGM();
  // One branch runs for each spin: the start of a run, then extra games, then the end. A free game
  // that is none of these only stops the autoplay music.
  if (model->isFreeSpinStart.Get()) {
    // The symbols are stored before the Skyhall and the run change the reels, and the end branch
    // puts them back. A respin's symbols are not stored.
    if (saveBeforeFreespinSymbols && !model->isRespin()) SaveSymbols();
    co_await ShowScatterSymbols();
    co_await SkyhallCoroutine(Slot67_ReelHitDataList, spinData);
    co_await AnnounceFreeSpins();
    co_await ShowScatterSymbols();
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    ResetSymbols(true);
    // The music rests during the Skyhall and returns before the extra games are announced.
    SoundManager::Instance().PauseBGM();
    if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) {
      co_await ShowScatterSymbols();
      co_await SkyhallCoroutine(Slot67_ReelHitDataList, spinData);
      ShowFreeSpinCounts();
    } else {
      co_await ShowExtraSymbols();
      co_await SkyhallCoroutine(Slot67_ReelHitDataList, spinData);
    }
    SoundManager::Instance().ResumeBGM();
    co_await OpenExtraPopup();
    co_await ShowScatterSymbols();
  } else if (model->isFreeSpinEnd.Get()) {
    co_await OpenFreespinsResultPopup();
    CloseFreeSpinRun();
    if (saveBeforeFreespinSymbols && !IsSuperRespin()) {
      // The added rows go before the saved symbols return, so these are loaded with the row count
      // back at 0.
      if (m_ExpandReelCount > 0) {
        m_ExpandReelCount = 0;
        TransitionReel();
      }
      LoadSymbols();
      // Started without waiting, so the scatters play alongside the closing delay instead of
      // lengthening it.
      if (HasSavedSymbols()) StartRoutine(ShowScatterSymbolsMute());
      HideHighlightPanel();
    }
    co_await Seconds(freeSpinEndDelay);
  }
}

// Lists the rows that hold a scatter for each reel; a reel without one keeps an empty list, so the
// index remains the reel's number.
RowsByReel Slot67::ScatterCells() const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int i = 0; i < cells.size(); ++i) {
    const Reel& reel = m_ReelController->GetReel(i);
    // The first two rows count only once they have been added: the search starts at row 2 with no
    // added row, at row 1 with one, and at row 0 with two or more.
    for (int row = std::max(2 - m_ExpandReelCount, 0); row < reel.activeSymbolCount(); ++row) {
      if ((reel.GetSymbol(row, /*includeSticky=*/true).ID() & SYMBOL_INDEX_SCATTER) != 0) {
        cells[i].push_back(row);
      }
    }
  }
  return cells;
}

}  // namespace lumora
