#include "slot/kit/reels/linked_stop_reel_controller.h"

#include <map>

#include "platform/scene/clock.h"
#include "tests/slot/engine/board_test.h"

namespace lumora {
namespace {

class LinkedStopReelControllerTest : public BoardTest {
 protected:
  // Six one-cell reels, three columns of two, stopped column by column.
  void MakeCells(int linkedStops, std::vector<int> order) {
    MakeBoard({.columns = 6,
               .rows = 1,
               .board = "cell_board",
               .params = R"("controller": "LinkedStopReelController")",
               .cellColumns = 3,
               .cellRows = 2});
    Ref<LinkedStopReelController> cells = m_reels.As<LinkedStopReelController>();
    ASSERT_TRUE(cells);
    cells->linkedStops = linkedStops;
    cells->m_StopSeqArray = SharedList<int>(std::move(order));
    m_reels->SetAllReelStopDelay(0.3f);
    m_reels->onSlowdownStart.Subscribe(
        this, [this](int index, Reel&) { m_slowdownFrame[index] = Clock::Frame(); });
  }

  std::map<int, int64_t> m_slowdownFrame;
};

TEST_F(LinkedStopReelControllerTest, StopTakesAlongTheNextCellsOfTheOrderWhileTheyRise) {
  MakeCells(1, {0, 3, 1, 4, 2, 5});
  Play(Plain());
  EXPECT_EQ(m_slowdownFrame.size(), 6u);
  // Each column's lower cell slows down with its upper one; the columns follow one another.
  EXPECT_EQ(m_slowdownFrame[3], m_slowdownFrame[0]);
  EXPECT_EQ(m_slowdownFrame[4], m_slowdownFrame[1]);
  EXPECT_EQ(m_slowdownFrame[5], m_slowdownFrame[2]);
  EXPECT_LT(m_slowdownFrame[0], m_slowdownFrame[1]);
  EXPECT_LT(m_slowdownFrame[1], m_slowdownFrame[2]);
  EXPECT_EQ(Shown(), Plain());
}

TEST_F(LinkedStopReelControllerTest, CellOfALowerIndexWaitsItsOwnTurn) {
  MakeCells(2, {3, 0, 4, 1, 5, 2});
  Play(Plain());
  EXPECT_EQ(m_slowdownFrame.size(), 6u);
  EXPECT_LT(m_slowdownFrame[3], m_slowdownFrame[0]);  // 0 is below 3: not taken along.
  EXPECT_EQ(m_slowdownFrame[4], m_slowdownFrame[0]);  // 4 follows 0 in the order.
}

// Cells taken along wait their own delays before the order moves on, or give up their turn.
TEST_F(LinkedStopReelControllerTest, CellsTakenAlongWaitTheirTurnsUnlessTheySkipThem) {
  int64_t gaps[2] = {};
  for (const bool skip : {false, true}) {
    m_slowdownFrame.clear();
    MakeCells(1, {0, 3, 1, 4, 2, 5});
    m_reels.As<LinkedStopReelController>()->skipTakenAlong = skip;
    Play(Plain());
    ASSERT_EQ(m_slowdownFrame.size(), 6u);
    EXPECT_EQ(m_slowdownFrame[3], m_slowdownFrame[0]) << skip;
    EXPECT_EQ(Shown(), Plain()) << skip;
    gaps[skip] = m_slowdownFrame[1] - m_slowdownFrame[0];
  }
  // One stop delay of 0.3 s (18 frames) fewer between the columns.
  EXPECT_GE(gaps[0] - gaps[1], 15) << gaps[0] << " " << gaps[1];
}

}  // namespace
}  // namespace lumora
