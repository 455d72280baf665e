#include "slot/kit/reels/respin_grid.h"

#include <gmock/gmock.h>

#include "slot/engine/reels/reel.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class RespinGridTest : public BoardTest {
 protected:
  Vec2 At(int reel) const {
    const Vec3 at = m_reels->GetReel(reel).GetNode().LocalPosition();
    return {at.x, at.y};
  }
};

// A cell board numbered column by column has reel i in column i / rows, row i % rows from the top.
TEST_F(RespinGridTest, ACellBoardMayBeNumberedColumnByColumn) {
  MakeBoard({.columns = 15,
             .rows = 1,
             .board = "cell_board",
             .params = R"("byColumn": 1)",
             .cellColumns = 5,
             .cellRows = 3});
  EXPECT_EQ(At(0), Vec2(-2 * kCell.x, kCell.y));
  EXPECT_EQ(At(1), Vec2(-2 * kCell.x, 0));
  EXPECT_EQ(At(3), Vec2(-kCell.x, kCell.y));
  EXPECT_EQ(At(14), Vec2(2 * kCell.x, -kCell.y));
  MakeBoard({.columns = 15, .rows = 1, .board = "cell_board", .cellColumns = 5, .cellRows = 3});
  EXPECT_EQ(At(1), Vec2(-kCell.x, kCell.y));  // Row by row, as before.
}

// The layout puts `column` reels into each column from the top down, and centres the grid as if
// it had `column` columns.
TEST_F(RespinGridTest, TheLayoutPlacesTheReelsColumnByColumn) {
  MakeBoard({.columns = 6, .rows = 1, .board = "cell_board", .cellColumns = 3, .cellRows = 2});
  ColumnGridLayout& layout = m_reels->GetNode().Add<ColumnGridLayout>();
  layout.column = 2;
  layout.reelWidth = 2;
  layout.reelHeight = 1;
  layout.spaceX = 0.5f;
  layout.spaceY = 0.25f;
  layout.UpdatePosition();
  // Three rows of two: x0 = 1 - (4 + 0.5) / 2, y0 = (3 + 0.5) / 2 - 0.5.
  EXPECT_EQ(At(0), Vec2(-1.25f, 1.25f));
  EXPECT_EQ(At(1), Vec2(-1.25f, 0));
  EXPECT_EQ(At(2), Vec2(1.25f, 1.25f));
  EXPECT_EQ(At(5), Vec2(3.75f, 0));
}

}  // namespace
}  // namespace lumora
