#include "games/slot86/slot86.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/animation/skeleton.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kWild = Slot86::SYMBOL_ID_WILD;
constexpr int kHigh = Slot86::SYMBOL_ID_HIGH;
constexpr int kMid = Slot86::SYMBOL_ID_MID3;
constexpr int kBlank = 64;

class Slot86Test : public GameTest {
 protected:
  Slot86& Machine() const { return *m_machine.As<Slot86>(); }
  float StopDelay(int reel) const { return m_machine->reelController()->GetReelStopDelay(reel); }
  // Spins to the board, until its answer has been read.
  void SpinToAnswer(const Cells& board, const std::string& members = "") {
    SpinTo(board, members);
    ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
  }
};

// The reels open on the same board every time, and no spin is made until the intro has played.
TEST_F(Slot86Test, OpensOnItsBoardAndSpinsOnlyAfterTheIntro) {
  StartEntering(86);
  RunFor(1.5);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::EnterState);
  m_handler.Script(R"("syms": [1, 2, 4, 1, 2, 4, 1, 2, 4])");
  m_machine->Spin();
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
  EXPECT_THAT(ShownIds(),
              ElementsAre(kBlank, kBlank, kBlank, 1, kHigh, kMid, kBlank, kBlank, kBlank));
  RunToState(SlotState::IdleState);
  m_machine->Spin();
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
}

// The lines are the rows, the top one first; boards are the server's, rows from the top.
TEST_F(Slot86Test, LinesUpTheLaterReelsFromTheServersBoard) {
  Enter(86);
  const float second = StopDelay(1);
  const float last = StopDelay(2);
  struct Case {
    const char* what;
    std::vector<int> board;
    bool wildOnFirst;
    bool upToSecond;
    bool allThree;
  };
  const std::vector<Case> cases = {
      {"a wild on the first reel alone", {1, 2, 4, kWild, 2, 4, 1, 2, 4}, true, false, false},
      {"sevens on two reels", {1, 2, 4, 1, 2, 4, kHigh, kHigh, 1}, false, true, false},
      {"a wild and two triple bars", {kWild, kMid, kMid, 1, 2, 4, 1, 2, 1}, true, true, true},
      {"a seven and a triple bar", {1, 2, 4, kHigh, kMid, 1, 1, 2, 4}, false, false, false},
      // The top line lines up first, so the wild on the bottom one is never looked at.
      {"a wild below a line-up", {kHigh, kHigh, kHigh, 1, 2, 4, kWild, 2, 4}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpinToAnswer(c.board);
    EXPECT_EQ(Machine().appearWildReel0(), c.wildOnFirst);
    EXPECT_EQ(Machine().possiblityWin()[1], c.upToSecond);
    EXPECT_EQ(Machine().possiblityWin()[2], c.allThree);
    EXPECT_FLOAT_EQ(StopDelay(1), second + (c.wildOnFirst ? Slot86::kWildReelDelay : 0));
    EXPECT_FLOAT_EQ(StopDelay(2), last + (c.upToSecond ? Slot86::kLineUpDelay : 0));
    RunToState(SlotState::IdleState);
  }
}

// An answer that cannot be read is not looked at for a line-up: the reels keep their own pace.
TEST_F(Slot86Test, AnAnswerThatCannotBeReadHoldsNoReelBack) {
  Enter(86);
  const float second = StopDelay(1);
  SpinToAnswer({1, 2, 4, 1, 2, 4, 1, 2, 4});
  RunToState(SlotState::IdleState);
  m_handler.TakeLog();
  m_handler.Script(R"("syms": [1, 2, 4, 32, 2, 4, 1, 2, 4], "totwin": -5)");
  m_machine->Spin();
  RunFor(1.0);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), testing::SizeIs(1));
  EXPECT_FALSE(Machine().appearWildReel0());
  EXPECT_FLOAT_EQ(StopDelay(1), second);
}

// The largest pay before wilds first; two of one size keep the server's order.
TEST_F(Slot86Test, SortsThePaysByTheirPayBeforeWilds) {
  Enter(86);
  SpinToAnswer({8, 8, 8, 16, 16, 16, 4, 4, 4},
               R"("pays": [{"line": 2, "pay": 120, "ori": 120, "pos": 448},
                     {"line": 1, "pay": 400, "ori": 400, "pos": 56},
                     {"line": 0, "pay": 600, "ori": 400, "mul": 3, "pos": 7}])");
  std::vector<int> lines;
  for (const PaylineHitInfo& pay : m_model.spinResult->paylineHitDataList)
    lines.push_back(pay.line);
  EXPECT_THAT(lines, ElementsAre(1, 0, 2));
}

// A glow turns at full speed while its reel spins, and stands still once it rests.
TEST_F(Slot86Test, AGlowFollowsItsReel) {
  Enter(86);
  const Ref<Skeleton> glow = m_machine->GetNode().Find("Stage/Board/Glows/Glow0")->Get<Skeleton>();
  SpinTo({1, 2, 4, 1, 2, 4, 1, 2, 4});
  RunFor(0.3);  // Past the wind-up.
  ASSERT_EQ(m_machine->reelController()->GetReel(0).spin()->currentState(), SpinState::StartState);
  EXPECT_FLOAT_EQ(glow->timeScale, 1);
  RunToState(SlotState::IdleState);
  EXPECT_FLOAT_EQ(glow->timeScale, 0);
}

}  // namespace
}  // namespace lumora
