// Random wilds stamped onto the cells, and the board that counts them in free spins.

#include <algorithm>
#include <string>
#include <utility>

#include "games/slot81/slot81.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kOverlayAfter = 0.62f;  // The stamp comes down on its cell.
constexpr float kBoomAfter = 0.775f;
constexpr float kWildAfterBoom = 0.225f;
constexpr float kStepRestLess = 0.5f;  // Off the symbol animation time, after each step.
// A random wild that the result already shows counts as stamped once.
constexpr int kNewWildLooks = 5;  // The looks of a new random wild follow those of a landed one.
constexpr float kBoomDepth = 0.15f;
constexpr float kBoomSeconds = 0.05f;
constexpr float kBoomBackAfter = 0.1f;
constexpr float kCountFirstWait = 0.2f;
constexpr float kCountEach = 1;
constexpr float kCountLastWait = 1.5f;

}  // namespace

int Slot81::StampCount(int64_t value) {
  return value >= 0 && std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

int Slot81::TotalStampsOf(const Extras& extras, int columns, int rows) {
  if (extras.size() < columns * rows + 1) return 0;
  return StampCount(extras[0]);
}

std::vector<Slot81::StampStep> Slot81::StampStepsOf(const Extras& extras,
                                                    const SharedList<SharedList<int>>& symbols,
                                                    int columns, int rows) {
  std::vector<StampStep> steps;
  const int total = TotalStampsOf(extras, columns, rows);
  const Board board{.columns = columns, .rows = rows};
  int most = 0;
  for (int cell = 0; cell < columns * rows; ++cell) {
    most = std::max(most, StampCount(extras.Get(1 + cell, 0)));
  }
  // A total beyond the stamps of the cells would never be reached: the steps end with the cells.
  int played = 0;
  for (int step = 0; played < total && step < most; ++step) {
    StampStep stamped{.step = step};
    for (int reel = 0; reel < columns; ++reel) {
      for (int row = 0; row < rows; ++row) {
        const int stamps =
            StampCount(extras.Get(1 + board.ServerIndex({.col = reel, .row = row}), 0));
        if (step >= stamps) continue;
        ++played;
        const SharedList<int> column = symbols.Get(reel);
        const bool landedWild = column.Get(board.RowFromTop(row), 0) == SYMBOL_ID_WILDRANDOM;
        if (step == 0 && landedWild) continue;
        stamped.cells.push_back(
            {.reel = reel, .row = row, .subIndex = landedWild ? step : step + kNewWildLooks});
      }
    }
    if (!stamped.cells.empty()) steps.push_back(std::move(stamped));
  }
  return steps;
}

// Each step stamps its cells at once: the stamps come down, the reels shake, and the cells become
// random wilds whose look tells how often they were stamped.
Routine Slot81::RandomWildCoroutine(SpinResult spinData) {
  if (m_totalRWCnt < 1) co_return;
  const Board board = model->board();
  const std::vector<StampStep> steps =
      StampStepsOf(spinData.extras, spinData.symbols, board.columns, board.rows);
  for (const StampStep& step : steps) {
    for (const Stamp& cell : step.cells) {
      DelayCall(kOverlayAfter, {this, [this, cell] {
                                  Reel& reel = m_ReelController->GetReel(cell.reel);
                                  const Ref<Symbol> overlay = reel.AddStickySymbol(
                                      cell.row, SYMBOL_ID_WILDRANDOM, /*overwrite=*/true);
                                  if (overlay)
                                    overlay->SetState(SymbolState::STICKY, cell.subIndex);
                                }});
    }
    co_await Seconds(kBoomAfter);
    Boom();
    PlaySound(step.step == 0 ? "WildStampSFX" : "WildStampMultiSFX");
    co_await Seconds(kWildAfterBoom);

    for (const Stamp& cell : step.cells) {
      Symbol& wild = m_ReelController->GetReel(cell.reel).SetSymbol(cell.row, SYMBOL_ID_WILDRANDOM);
      for (const SymbolState rest : {SymbolState::NORMAL, SymbolState::SPIN, SymbolState::NO_HIT}) {
        wild.AddOverwriteState(SymbolState::NORMAL, rest, cell.subIndex);
      }
      wild.AddOverwriteState(SymbolState::HIT, SymbolState::HIT, cell.subIndex);
      wild.AddOverwriteState(SymbolState::APPEAR, SymbolState::APPEAR, cell.subIndex);
      wild.SetState(SymbolState::ETC_1, cell.subIndex);
    }
    co_await Seconds(std::max(symbolAnimationTime - kStepRestLess, 0.0f));
  }
  RemoveAllStickySymbols();
}

void Slot81::Boom() {
  const auto shake = [](const Ref<Node>& node, float y) {
    if (!node) return;
    MoveYTo(node, y - kBoomDepth, kBoomSeconds);
    MoveYTo(node, y, kBoomSeconds).Delay(kBoomBackAfter);
  };
  shake(Ref<Node>(m_ReelController->GetNode()), m_oriReelPos.y);
  shake(ReelBG, m_oriReelBGPos.y);
}

void Slot81::SetWildCount(int count) {
  if (m_WBCount) m_WBCount->SetText(std::to_string(count));
}

// The random wilds of the result, one by one from the first reel, each counted on to the board
// until it reaches the spin's stamps. A stop hastens the count.
Routine Slot81::FreespinWildCountCoroutine(SpinResult spinData) {
  if (m_totalRWCnt < 1 || m_appearRWCnt == 0 || model->isFreeSpinEnd.Get()) co_return;
  ResetSymbols(true);
  ShowHighlightPanel();
  co_await Seconds(0.1f);

  const Board board = model->board();
  int remaining = m_appearRWCnt;
  for (int reel = 0; reel < board.columns; ++reel) {
    const SharedList<int> column = spinData.symbols.Get(reel);
    for (int row = 0; row < board.rows; ++row) {
      if (column.Get(board.RowFromTop(row), 0) != SYMBOL_ID_WILDRANDOM) continue;
      if (const Ref<Symbol> wild = m_ReelController->GetReel(reel).FindSymbol(row)) {
        wild->SetState(SymbolState::APPEAR);
      }
      SetWildCount(m_totalRWCnt - remaining + 1);
      --remaining;
      if (m_WBSymbol) m_WBSymbol->Play("Collect_On");
      PlaySound("WildCountSFX");
      if (remaining > 0) {
        m_IsStepSkip = false;
        co_await Inline(SkippableWait(kCountFirstWait, kCountEach, {.stepSkip = true}));
      } else {
        co_await Seconds(kCountLastWait);
      }
    }
  }
}

}  // namespace lumora
