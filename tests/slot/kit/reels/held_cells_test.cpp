#include "slot/kit/reels/held_cells.h"

#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

constexpr int kHeldId = 5;
using Cells = std::vector<int>;

Cells CellsOf(ReelFlags flags, int count) {
  Cells cells;
  for (int cell = 0; cell < count; ++cell) {
    if (HasReel(flags, cell)) cells.push_back(cell);
  }
  return cells;
}

TEST(HeldCellsTest, AnswerHoldsCellsAndALackingEntryIsOpen) {
  const HeldCells byId{{.cellCount = 9, .holds = [](int64_t entry) { return entry == 128; }}};
  const HeldCells anyAbove0{{.cellCount = 4, .extrasStartIndex = 2}};
  const struct {
    const HeldCells& cells;
    Extras extras;
    Cells held;
  } cases[] = {
      {byId, {128, 0, 0, 0, 128, 0, 0, 0, 128}, {0, 4, 8}},
      {byId, {128, 64, 0, 0, 1, 0, 0, 0, 0}, {0}},
      // Short or absent: the cells beyond are open, and spin.
      {byId, {0, 128}, {1}},
      {byId, {}, {}},
      {anyAbove0, {9, 9, 0, 3, -1, 7}, {1, 3}},
      {anyAbove0, {9, 9, 1}, {0}},
  };
  for (const auto& [cells, extras, held] : cases) {
    EXPECT_EQ(CellsOf(cells.MaskOf(extras), cells.cellCount()), held);
    Cells open;
    for (int cell = 0; cell < cells.cellCount(); ++cell) {
      if (std::ranges::count(held, cell) == 0) open.push_back(cell);
    }
    EXPECT_EQ(CellsOf(cells.SpinFlags(extras), 32), open);
  }
  // Another test over the same entries, such as the cells that show a mark.
  const auto marked = [](int64_t entry) { return entry > 0; };
  EXPECT_EQ(CellsOf(byId.MaskOf({128, 64, 0, 0, 1}, marked), 9), (Cells{0, 1, 4}));
}

TEST(HeldCellsTest, RunAnnouncesEachCellOnceAndCountsItsRespins) {
  HeldCells cells{{.cellCount = 9}};
  HeldStep step = cells.Take({1, 0, 0, 0, 1});
  EXPECT_EQ(step.NewlyHeldCells(), (Cells{0, 4}));
  EXPECT_EQ(step.respin, 1);
  step = cells.Take({1, 0, 0, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(step.NewlyHeldCells(), Cells{8});
  EXPECT_EQ(CellsOf(step.held, 9), (Cells{0, 4, 8}));
  EXPECT_EQ(step.respin, 2);
  EXPECT_EQ(cells.Take({}).NewlyHeldCells(), Cells{});
  EXPECT_EQ(CellsOf(cells.OpenCells(), 32), (Cells{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(cells.respinCount(), 3);

  cells.Clear();
  EXPECT_EQ(cells.held(), kNoReels);
  EXPECT_EQ(cells.respinCount(), 0);
  // Back in a run after a restart, the cells held before are not announced again.
  cells.Restore({0, 1, 1});
  EXPECT_TRUE(cells.IsHeld(2));
  step = cells.Take({0, 1, 1, 1});
  EXPECT_EQ(step.NewlyHeldCells(), Cells{3});
  EXPECT_EQ(step.respin, 1);
}

class HeldCellsBoardTest : public BoardTest {};

TEST_F(HeldCellsBoardTest, HeldSymbolsCopyOutAndBackIn) {
  MakeBoard({.columns = 9, .rows = 1, .board = "cell_board"});
  const HeldCells cells{{.cellCount = 9}};
  Play({{kHeldId}, {1}, {2}, {kHeldId}, {3}, {4}, {1}, {2}, {kHeldId}});
  const HeldSymbols copied = cells.CopyOut(*m_reels, ReelController::ConvertIndexFlag({0, 3, 8}));
  EXPECT_EQ(copied[3], kHeldId);
  EXPECT_EQ(copied[1], std::nullopt);

  Play(Grid(9, {kScatter}));
  cells.CopyIn(*m_reels, copied);
  EXPECT_EQ(Shown(), (Grid{{kHeldId},
                           {kScatter},
                           {kScatter},
                           {kHeldId},
                           {kScatter},
                           {kScatter},
                           {kScatter},
                           {kScatter},
                           {kHeldId}}));
}

TEST_F(HeldCellsBoardTest, CellsMapOntoTheRowsOfAGrid) {
  MakeBoard({.columns = 3, .rows = 3});
  const HeldCells cells{{.cellCount = 9}};
  // Cell i of the answer's numbering, row by row from the top; the grid's rows count from below.
  const Board board{3, 3};
  const CellMap fromTop = [board](int cell) { return board.FromServerIndex(cell); };
  Play({{0, 1, 2}, {3, 4, 5}, {-1, 0, 1}});
  const HeldSymbols copied = cells.CopyOut(*m_reels, cells.AllCells(), fromTop);
  EXPECT_EQ(copied, (HeldSymbols{0, 3, -1, 1, 4, 0, 2, 5, 1}));

  Play({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
  HeldSymbols some(9);
  some[2] = kWild;  // The top right cell.
  cells.CopyIn(*m_reels, some, fromTop);
  EXPECT_EQ(Shown(), (Grid{{4, 4, 4}, {4, 4, 4}, {kWild, 4, 4}}));
}

}  // namespace
}  // namespace lumora
