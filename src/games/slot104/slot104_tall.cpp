// The tall symbols: their pieces on the strips, the reels that show one whole, their hits; the win
// display and its replay; and the cell effects of both boards.

#include <algorithm>
#include <string>

#include "games/slot104/slot104.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/tall_pieces.h"

namespace lumora {
namespace {

constexpr int kTopRow = 2;  // Strip index of the top row; 0 is the bottom.
constexpr int kLowSymbolKinds = 8;
constexpr float kTallSymbolSeconds = 0.7f;
constexpr float kReelEffBelow = 0.03f;

// True for the id of a whole tall symbol, which is also its top piece; the pieces with offset 1
// and 2 do not count.
bool IsHigh(int id) { return id == Slot104::H1SYBOL_ID || id == Slot104::H2SYBOL_ID; }

// Changes both ids and keeps the entry's other fields.
void SetId(ReelStrips& strip, int index, int id) {
  ReelStripsSymbolInfo entry = strip.GetInfo(index);
  entry.id = entry.originID = id;
  strip.SetInfo(index, entry);
}

void Play(const Ref<Node>& effect, bool loop) {
  if (!effect) return;
  effect->SetActive(true);
  if (const Ref<Skeleton> skeleton = effect->Get<Skeleton>()) skeleton->Play("win", loop);
}

// Callers use it just before they set a new state on a tall symbol, so that its animation does not
// start from the pose the last one left.
void ResetHitPose(Symbol& symbol) {
  if (const Ref<Node> hit = symbol.GetNode().Find("Hit")) {
    if (const Ref<Skeleton> skeleton = hit->Get<Skeleton>()) skeleton->SetToSetupPose();
  }
}

// The first hit row of a pay on a reel, counted from the bottom.
std::optional<int> FirstHitRow(const PaylineHitInfo& pay, int reel) {
  const std::vector<int> rows = pay.reelPositionList.Get(reel);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace

// ---- The pieces on the strips

const TallSymbol Slot104::kTallSymbols{.isWhole = IsHigh,
                                       .pieceOf = [](int id, int offset) { return id + offset; }};

void Slot104::WriteTallPieces(ReelStrips& strip) {
  // The qualifier is needed: inside the class the plain name finds this member and not the free
  // function.
  lumora::WriteTallPieces(strip, kRows, kTallSymbols);
}

// Strip indices 0 to 2 are the shown rows, 3 to 5 stand above them and the last three below.
// WriteTallPieces must have run before, because the offset of a cut symbol is read from its piece
// id.
void Slot104::CompleteTallPieces(ReelStrips& strip, const SharedList<int>& column,
                                 const std::function<int()>& lowOf) {
  const int length = strip.length();
  if (length == 0) return;
  // Clears stray pieces around the shown rows. It comes first, since the two steps below write
  // wanted pieces to the same indices.
  for (const int index : {3, 4, 5, length - 3, length - 2, length - 1}) {
    // Drawn at each of the six indices, also where no piece is replaced. An r of 3 gives the id 8.
    const int r = lowOf();
    if (IsPiece(strip.GetInfo(index).id)) SetId(strip, index, 1 << r);
  }
  // Cut by the top row: the rest of it stands above.
  if (const int top = column.Get(0); IsHigh(top)) {
    const int t = strip.GetInfo(kTopRow).id - top;
    // t is the offset of the piece in the top row, which equals the number of pieces missing above
    // it. With t = 2 index 3 gets top + 1 and index 4 gets top; with t = 0 nothing is missing.
    for (int i = 0; t > 0 && i < t; ++i) SetId(strip, kTopRow + 1 + i, top + t - 1 - i);
  }
  // Cut by the bottom row: the rest of it stands below.
  if (const int bottom = column.Get(kRows - 1); IsHigh(bottom)) {
    const int b = strip.GetInfo(0).id - bottom;
    // b is the offset in the bottom row, and 2 - b pieces are missing below. With b = 0 the last
    // index gets bottom + 1 and the one before it bottom + 2; with b = 1 the last gets bottom + 2.
    // At b = 2 the symbol is already complete.
    if (b >= 0 && b <= 1) {
      for (int i = 0; i < 2 - b; ++i) SetId(strip, length - 1 - i, bottom + b + 1 + i);
    }
  }
}

bool Slot104::IsWholeTallSymbol(const SharedList<int>& column) {
  const int id = column.Get(0);
  return IsHigh(id) && column.Get(1) == id && column.Get(2) == id;
}

ReelStrips Slot104::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (!IsRespinBoardShown()) {
    // The two calls below write into the strip, so they work on a copy.
    reelStrips = OwnCopy(reelStrips);
    WriteTallPieces(reelStrips);
    // Relies on the pieces written by the call before it. The base class then receives the
    // finished strip.
    addExtraBigSymol(reelIndex, reelStrips);
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot104::addExtraBigSymol(int reelIndex, ReelStrips& strip) const {
  const SharedList<int> column =
      model->spinResult ? model->spinResult->symbols.Get(reelIndex) : SharedList<int>{};
  CompleteTallPieces(strip, column, [] { return Random::Range(0, kLowSymbolKinds); });
}

// HitSymbols, highSymbolHitAni and extendSymbolAni read these flags, so they have to match the
// current result before any of them runs. Without a result the flags are cleared.
void Slot104::setBigSymbolReel() {
  for (int reel = 0; reel < kReels; ++reel) {
    isBigSymbol[reel] =
        m_CurrentSpinResult && IsWholeTallSymbol(m_CurrentSpinResult->symbols.Get(reel));
  }
}

// ---- Hits

void Slot104::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                         int otherIndex, bool ignoreStickySymbols) {
  if (m_ReelController->IsSpin() || !hitIndexList) return;
  const auto rows = RowsByReel::OfSize(m_ReelController->GetCount());
  std::vector<int> tallReels;
  for (int reel = 0; reel < rows.size(); ++reel) {
    const std::vector<int> hit = hitIndexList.Get(reel);
    if (reel < kReels && isBigSymbol[reel] && !IsRespinBoardShown()) {
      if (!hit.empty()) tallReels.push_back(reel);
      // The reel's row list stays empty, so its symbols get the state for no hit; HitBigSymbolAni
      // deals with the reel afterwards.
      continue;
    }
    // Turns the order of the list round; the row numbers stay the same.
    rows[reel].assign(hit.rbegin(), hit.rend());
  }
  m_ReelController->SetSymbolsStateOnAllReels(rows, SymbolState::HIT, SymbolState::NO_HIT,
                                              ignoreStickySymbols, stateIndex, otherIndex);
  highSymbolHitAni(rows);
  // Must follow SetSymbolsStateOnAllReels, which has just given these reels the state for no hit
  // and would otherwise overwrite the tall symbol's animation.
  if (!tallReels.empty()) HitBigSymbolAni(tallReels);
  if (showHighlightSymbols) ShowHighlightPanel();
}

void Slot104::highSymbolHitAni(const RowsByReel& rows) {
  if (!m_CurrentSpinResult) return;
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.line <= 0) continue;  // Line 0 as well.
    for (int reel = 0; reel < pay.length && reel < m_ReelController->GetCount(); ++reel) {
      const std::optional<int> p = FirstHitRow(pay, reel);
      if (!p || (reel < kReels && isBigSymbol[reel])) continue;
      Reel& shown = m_ReelController->GetReel(reel);
      if (*p >= shown.activeSymbolCount() || !shown.GetSymbol(*p).extra) continue;
      // From the first hit row down to the bottom: a first hit in row 2 sets rows 2, 1 and 0.
      for (int row = *p; row >= 0; --row) shown.GetSymbol(row).SetState(SymbolState::ETC_2);
    }
  }
  // Second pass, after the pays: rows that are hit themselves go back from ETC_2 to HIT. Run
  // earlier, it would be overwritten by the loop above.
  for (int reel = 0; reel < rows.size(); ++reel) {
    Reel& shown = m_ReelController->GetReel(reel);
    for (const int row : rows[reel]) {
      if (row < shown.activeSymbolCount() && shown.GetSymbol(row).extra) {
        shown.GetSymbol(row).SetState(SymbolState::HIT);
      }
    }
  }
}

void Slot104::HitBigSymbolAni(const std::vector<int>& reels) {
  for (const int reel : reels) {
    // A reel that shows one tall symbol animates it through its middle row, as extendSymbolAni
    // does too.
    Symbol& middle = m_ReelController->GetReel(reel).GetSymbol(1);
    ResetHitPose(middle);
    middle.SetState(SymbolState::ETC_1);
  }
}

// One choice for both HitSymbols' caller and extendSymbolAni, so that they work from the same
// hits.
RowsByReel Slot104::HitListOf(const SpinResult& result) const {
  return hitSymbolsAllType == ResultHitSymbolsAllType::PAYLINES
             ? result.hitReelIndexListExceptNotExistLine
             : result.hitReelIndexList;
}

Routine Slot104::extendSymbolAni() {
  const RowsByReel hits = m_CurrentSpinResult ? HitListOf(*m_CurrentSpinResult) : RowsByReel{};
  if (!hits) {
    // Even without hits the routine takes one frame.
    co_await NextFrame();
    co_return;
  }
  for (int reel = 0; reel < kReels; ++reel) {
    if (hits.Get(reel).empty() || !isBigSymbol[reel]) continue;
    Symbol& middle = m_ReelController->GetReel(reel).GetSymbol(1);
    ResetHitPose(middle);
    middle.SetState(SymbolState::ETC_3);
  }
  // Waits the full time also when none of the hit reels shows a whole tall symbol.
  co_await Seconds(kTallSymbolSeconds);
}

// ---- The win display

bool Slot104::IsRespinEndResult() const { return model->isRespinEnd; }

// The engine's display without an instant win: the win of a respin run's spins stays out of the
// win box, and the run's end shows its win boxes in place of the lines.
Routine Slot104::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const RowsByReel hits = HitListOf(spinData);
  if (hits) {
    HitSymbols(hits, true, 0, 0, false);
    if (IsRespinEndResult()) {
      showWinBox(nullptr);
    } else {
      DrawPaylinesAll();
    }
    PlayWinAndStopSFXSequence();
  }
  const Coins amount = WinAmountOf(spinData);
  const bool lines = winCoinsType != ResultWincoinsType::ALL;
  const Coins base =
      multiplyType != ResultMultiplyAnimationType::NONE
          ? (lines ? spinData.totalOriWinCoinExceptNotExistLine : spinData.totalOriWinCoin)
          : (lines ? spinData.totalWinCoinExceptNotExistLine : spinData.totalEarnCoin);
  // Outside free spins a win of 0 is passed on as well; within them either amount has to be other
  // than 0. A big win, a respin run and the start of free spins keep this call out altogether.
  if ((amount != 0 || base != 0 || !model->isFreeSpin.Get()) && !_isBigwin && !isReSpin &&
      !model->isFreeSpinStart.Get()) {
    OnWinSpin(amount, winDurationTime);
    // Kept for DoSkipHitAllSymbols, which may have to finish the count.
    m_SpinWinCoin = amount;
  }
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  co_await Inline(SkippableWait(0, winDurationTime + winDelayTime, kWinDisplayEnds));
  DoSkipHitAllSymbols();
}

void Slot104::DoSkipHitAllSymbols() {
  m_IsStepSkip = false;
  // Goes on just while the win's count is still running: with a duration of 2 s, a skip at 0.5 s
  // passes and one at 2 s does not.
  if (!m_bUseWinSkip || Clock::Time() - m_WinStartT >= winDurationTime) return;
  if (isReSpin || model->isFreeSpinStart.Get()) return;
  // The same amount with a duration of 0, in place of the rest of the count.
  if (m_SpinWinCoin != 0) OnWinSpin(m_SpinWinCoin, 0);
}

// A pay on no payline has no boxes, in the replay as in the first showing.
void Slot104::OnReplayTurn(const PaylineHitInfo& pay, bool /*isFirstRound*/) {
  if (IsRespinEndResult() && pay.IsOnPayline()) showWinBox(&pay);
}

// The engine's scatter display, with the compasses' own sound.
Routine Slot104::ShowScatterSymbols() {
  MarkScatterSymbols();
  PlaySound("FreeSpinAram");
  co_await Seconds(symbolAnimationTime);
}

// ---- Cell effects

void Slot104::initWinbox() {
  if (!WinBoxLayer || !_reelControllerNormal) return;
  const auto make = [this](const Ref<Node>& original) -> Ref<Node> {
    // A missing template leaves an empty reference, which the users of these arrays test for.
    if (!original) return {};
    Node& made = Instantiate(*original, WinBoxLayer);
    made.SetActive(false);
    return Ref<Node>(&made);
  };
  // The row heights come from the first reel and serve for all columns.
  const Reel& first = _reelControllerNormal->GetReel(0);
  for (int column = 0; column < std::min(kReels, _reelControllerNormal->GetCount()); ++column) {
    const float x = _reelControllerNormal->GetReel(column).GetNode().LocalPosition().x;
    for (int q = 0; q < std::min(kRows, first.activeSymbolCount()); ++q) {
      // q counts rows from the bottom, k counts cells from the top of each column, as the respin
      // reels do. Column 1 with q = 0 gives 3 + 2 = 5.
      const int k = column * kRows + (kRows - 1 - q);
      const float y = first.GetSymbol(q).GetNode().LocalPosition().y;
      respinWinBox[k] = make(m_WinBoxTemplate);
      ReelStopEff[k] = make(m_ReelEffTemplate);
      respinStopSymolEff[k] = make(m_WinEffTemplate);
      if (respinWinBox[k]) respinWinBox[k]->SetLocalPosition({x, y, 1});
      if (ReelStopEff[k]) {
        ReelStopEff[k]->SetLocalPosition({x, y - kReelEffBelow, 1});
        ReelStopEff[k]->SetName(std::to_string(k));
      }
      if (respinStopSymolEff[k]) {
        respinStopSymolEff[k]->SetLocalPosition({x, y, 1});
        respinStopSymolEff[k]->SetName("reeleff" + std::to_string(k));
      }
    }
  }
}

void Slot104::showWinBox(const PaylineHitInfo* only) {
  reSetWinbox();
  if (!m_CurrentSpinResult) return;
  const auto show = [this](const PaylineHitInfo& pay) {
    for (int reel = 0; reel < pay.length && reel < kReels; ++reel) {
      const std::optional<int> p = FirstHitRow(pay, reel);
      if (!p || *p < 0 || *p >= kRows) continue;
      const Ref<Node>& box = respinWinBox[reel * kRows + (kRows - 1 - *p)];
      // Pays can share a cell; its box is then started by the first of them and not restarted by
      // the next.
      if (box && !box->IsActiveSelf()) Play(box, /*loop=*/false);
    }
  };
  if (only) {
    show(*only);
    return;
  }
  for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
    if (pay.line > 0) show(pay);  // "Above 0": line 0 has none.
  }
}

void Slot104::reSetWinbox() {
  for (const Ref<Node>& box : respinWinBox) {
    if (box) box->SetActive(false);
  }
}

void Slot104::showReelStopEffect(int index) {
  // A negative index hides the effects on both boards.
  if (index < 0) {
    for (const Ref<Node>& effect : ReelStopEff) {
      if (effect) effect->SetActive(false);
    }
    return;
  }
  if (!IsRespinBoardShown()) {
    if (index < kCells) Play(ReelStopEff[index], /*loop=*/false);
    return;
  }
  if (index >= kCells) return;
  // On the respin board the rest of the column lights up from this cell on, without the held cells
  // and those already lit.
  for (int i = index; i < kCells && i / kRows == index / kRows; ++i) {
    const Ref<Node>& effect = ReelStopEff[i];
    if (effect && !effect->IsActiveSelf() && i < _reelControllerRespin->GetCount() &&
        _reelControllerRespin->GetReel(i).isSpin()) {
      Play(effect, /*loop=*/false);
    }
  }
}

void Slot104::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  // The bottom cell of the reel's column: reel 1 gives 1 * 3 + 2 = 5.
  showReelStopEffect(reelIndex * kRows + kRows - 1);
}

}  // namespace lumora
