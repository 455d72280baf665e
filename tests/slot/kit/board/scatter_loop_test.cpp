/*
 * Starts a loop that lights chosen cells, wipes the board between passes and checks that the next
 * pass lights them again. It also covers restarting, stopping, sticky symbols and the loss of the
 * machine that the loop runs on.
 */
#include "slot/kit/board/scatter_loop.h"

#include <gmock/gmock.h>

#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using enum SymbolState;

class ScatterLoopTest : public MachineTest {
 protected:
  ScatterLoopTest() {
    EnterAndRest();
    // Sets the length of a pass, on which the run times below depend: nothing is relit after 1.9
    // seconds, but it is by 2.1.
    m_machine->symbolAnimationTime = 2;
  }
  ReelController& Reels() const { return *m_machine->reelController(); }
};

// Cells in the server's order: column + 3 x row from the top.
TEST_F(ScatterLoopTest, LightsItsCellsAtEveryPassUntilStopped) {
  ScatterLoop loop;
  // The middle of the first reel and the top of the last, rows from the bottom.
  loop.Start(*m_machine, RowsByReel{{1}, {}, {2}});
  EXPECT_EQ(CellsIn(HIT), (Cells{2, 3}));
  EXPECT_EQ(CellsIn(NO_HIT), (Cells{0, 1, 4, 5, 6, 7, 8}));

  // Wiping the states means that a later HIT can only come from a new pass.
  Reels().SetSymbolsStateOnAllReels(NORMAL);
  RunFor(1.9);
  EXPECT_THAT(CellsIn(HIT), testing::IsEmpty());
  RunFor(0.2);
  EXPECT_EQ(CellsIn(HIT), (Cells{2, 3}));

  // Starting again replaces the loop.
  loop.Start(*m_machine, RowsByReel{{}, {0}, {}});
  Reels().SetSymbolsStateOnAllReels(NORMAL);
  RunFor(2.1);
  EXPECT_EQ(CellsIn(HIT), (Cells{7}));

  loop.Stop();
  EXPECT_FALSE(loop.IsRunning());
  Reels().SetSymbolsStateOnAllReels(NORMAL);
  // Long enough for two more passes, had the loop gone on.
  RunFor(4.1);
  EXPECT_THAT(CellsIn(HIT), testing::IsEmpty());
}

TEST_F(ScatterLoopTest, LeavesStickySymbolsAndGivesTheOthersTheStylesState) {
  const Ref<Symbol> sticky = Reels().GetReel(1).AddStickySymbol(2);
  ASSERT_TRUE(sticky);
  sticky->SetState(ETC_2);
  ScatterLoop loop({.others = NORMAL});
  loop.Start(*m_machine, RowsByReel{{0}, {2}, {}});
  EXPECT_EQ(sticky->GetState(), ETC_2);
  // The reel's own symbol in the sticky one's cell is still lit.
  EXPECT_EQ(Reels().GetReel(1).GetSymbol(2).GetState(), HIT);
  EXPECT_EQ(Reels().GetReel(0).GetSymbol(0).GetState(), HIT);
  EXPECT_EQ(Reels().GetReel(2).GetSymbol(1).GetState(), NORMAL);
}

TEST_F(ScatterLoopTest, EndsWithItsMachine) {
  ScatterLoop loop;
  loop.Start(*m_machine, RowsByReel{{0}, {}, {}});
  m_machine->GetNode().Destroy();
  Step(2);
  EXPECT_FALSE(loop.IsRunning());
}

}  // namespace
}  // namespace lumora
