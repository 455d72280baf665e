#include "slot/kit/board/cell_table.h"

#include <gmock/gmock.h>

#include "slot/kit/board/visible_symbols.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::Field;

constexpr Board kBoard{.columns = 5, .rows = 3};

std::vector<int> IndexesOf(const std::vector<TableCell>& cells) {
  std::vector<int> indexes;
  for (const TableCell& each : cells) indexes.push_back(each.index);
  return indexes;
}

// The table's cells count from the top row; an entry after the board's cells, such as a mode,
// is no cell, and a table that ends early has only the cells it reaches.
TEST(CellTableTest, CellsComeInTheServersOrderAsFarAsTheTableGoes) {
  const Extras full{0, 4, 0, 0, 0, /**/ 0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 9, /**/ 7};
  EXPECT_THAT(IndexesOf(CellsOfTable(full, kBoard, IsAbove(0))), ElementsAre(1, 7, 14));
  EXPECT_THAT(CellsOfTable(full, kBoard, IsAbove(0)),
              ElementsAre(Field(&TableCell::cell, SymbolCoord{1, 2}),
                          Field(&TableCell::cell, SymbolCoord{2, 1}),
                          Field(&TableCell::cell, SymbolCoord{4, 0})));
  EXPECT_THAT(IndexesOf(CellsOfTable(full, kBoard, IsAbove(3))), ElementsAre(1, 14));
  EXPECT_THAT(IndexesOf(CellsOfTable(Extras{0, 5, 0}, kBoard, IsAbove(0))), ElementsAre(1));
  EXPECT_TRUE(CellsOfTable(Extras{}, kBoard, IsAbove(0)).empty());
  // From a later entry on: the first two are something else.
  EXPECT_THAT(IndexesOf(CellsOfTable(Extras{3, 3, 0, 2}, kBoard, IsAbove(0), 2)), ElementsAre(1));

  EXPECT_EQ(TableValue(full, kBoard, {4, 0}), 9);
  EXPECT_EQ(TableValue(Extras{0, 5, 0}, kBoard, {4, 0}), 0);
  EXPECT_EQ(TableValue(full, kBoard, {5, 0}), 0);
  EXPECT_EQ(TableValue(Extras{}, kBoard, {1, 2}), 0);
}

class CellCentreTest : public BoardTest {};

// Where a symbol rests, in the plane of the board, also while its reel turns.
TEST_F(CellCentreTest, IsWhereTheCellsSymbolRests) {
  MakeBoard({});
  Play(Plain());
  std::vector<Vec3> resting;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_reels)) {
    EXPECT_LT(
        glm::distance(Vec2(CellCentre(*m_reels, cell)), Vec2(symbol->GetNode().WorldPosition())),
        1e-4f)
        << cell.col << ", " << cell.row;
    resting.push_back(CellCentre(*m_reels, cell));
  }
  Start(Plain());
  RunFor(0.3f);
  int i = 0;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_reels)) {
    EXPECT_EQ(CellCentre(*m_reels, cell), resting[i++]);
  }
  m_reels->StopSpin(ReelStop{});
  RunToRest();
}

}  // namespace
}  // namespace lumora
