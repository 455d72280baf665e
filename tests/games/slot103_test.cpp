#include "games/slot103/slot103.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "slot/engine/reels/reel.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int B = Slot103::BLANK_SYMBOL;

// ---- Rules with answers worth a table

// A run of a tall statue stands in one entry: its first where the run ends inside the list, its
// last where it reaches the end. A lone statue and runs of other ids stay.
TEST(Slot103Rules, ATallRunKeepsOneEntryAndBlanksTheRest) {
  struct Case {
    std::vector<int> ids, blanked;
  };
  for (const Case& c : {
           Case{{512, 512, 512, 8}, {512, B, B, 8}},
           Case{{8, 512, 512, 512}, {8, B, B, 512}},
           Case{{512, 512, 256, 256}, {512, B, B, 256}},
           Case{{256, 256, 256, 256}, {B, B, B, 256}},
           Case{{8, 256, 8, 512}, {8, 256, 8, 512}},
           Case{{64, 64, 64, 64}, {64, 64, 64, 64}},
           Case{{256, 8, 256, 256}, {256, 8, B, 256}},
           Case{{}, {}},
       }) {
    std::vector<int> ids = c.ids;
    Slot103::ChangeSymbol(ids);
    EXPECT_EQ(ids, c.blanked) << testing::PrintToString(c.ids);
  }
}

// On a strip the blank takes the id and the origin, and the value stays.
TEST(Slot103Rules, AStripIsBlankedByItsIdsAndKeepsTheValues) {
  ReelStrips strip(0, 0,
                   SharedList<ReelStripsSymbolInfo>{
                       {8, 8, 1}, {512, 512, 2}, {512, 512, 3}, {512, 512, 4}, {16, 16, 5}});
  Slot103::ChangeSymbol(0, strip);
  std::vector<ReelStripsSymbolInfo> entries = strip.reelStripsSymbolInfoList.ToVector();
  EXPECT_THAT(entries, ElementsAre(ReelStripsSymbolInfo{8, 8, 1}, ReelStripsSymbolInfo{512, 512, 2},
                                   ReelStripsSymbolInfo{B, B, 3}, ReelStripsSymbolInfo{B, B, 4},
                                   ReelStripsSymbolInfo{16, 16, 5}));
}

// Only the twelve symbols of the game have colossal versions.
TEST(Slot103Rules, TheTwelveSymbolsTakeTheirColossalIds) {
  for (int id = 1; id <= 2048; id *= 2) EXPECT_EQ(Slot103::ColossalIdOf(id), id + 10000) << id;
  for (const int other : {0, 3, 4096, B, 10001, -8}) EXPECT_EQ(Slot103::ColossalIdOf(other), other);
}

// The answer's entries from 20 on go to the colossal reels, entry k to reel k mod 5.
TEST(Slot103Rules, TheColossalPartOfAnAnswerIsDealtByColumn) {
  std::vector<int> syms(20, 1);
  syms.insert(syms.end(), {256, 512, 64, 2, 2, 256, 8, 64, 4, 4});
  const SharedList<SharedList<int>> lists = Slot103::ColumnsOf(syms, 20, 30, 5, 30 / 4);
  ASSERT_EQ(lists.size(), 7);
  EXPECT_THAT(lists[0].ToVector(), ElementsAre(256, 256));
  EXPECT_THAT(lists[1].ToVector(), ElementsAre(512, 8));
  EXPECT_THAT(lists[4].ToVector(), ElementsAre(2, 4));
  EXPECT_TRUE(lists[5].empty());
  // Exactly twenty entries leave the colossal lists empty.
  const SharedList<SharedList<int>> none =
      Slot103::ColumnsOf(std::vector<int>(20, 1), 20, 20, 5, 5);
  for (const SharedList<int>& list : none) EXPECT_TRUE(list.empty());
}

// ---- The machine

class Slot103Test : public GameTest {
 protected:
  Slot103Test() { Enter(103); }

  ReelController& Colossal() const {
    return *m_machine->GetNode().Find("Stage/Colossal/Reels")->Get<ReelController>();
  }
  // A colossal reel's rows, from the top.
  std::vector<int> ColossalColumn(int reel) const {
    const Reel& shown = Colossal().GetReel(reel);
    std::vector<int> ids;
    for (int row = shown.activeSymbolCount() - 1; row >= 0; --row) {
      ids.push_back(shown.GetSymbol(row).ID());
    }
    return ids;
  }

  static std::vector<int> Answer() {
    std::vector<int> syms = {1, 512, 2, 4, 8, 2, 512, 4, 8, 16, 4, 512, 8, 16, 1, 8, 16, 1, 2, 4};
    syms.insert(syms.end(), {256, 512, 64, 1, 1, 256, 8, 64, 1, 1});
    return syms;
  }
};

// The colossal reels stop after the main reels, and the result waits for them; both stand on the
// answer, the tall runs blanked and the colossal ones carved large.
TEST_F(Slot103Test, TheColossalReelsStopAfterTheMainReelsBeforeTheResult) {
  SpinTo(Answer());
  ASSERT_TRUE(RunUntil([&] { return !m_machine->reelController()->IsSpin(); }));
  EXPECT_TRUE(Colossal().IsSpin());
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::ResultState);
  RunToState(SlotState::ResultState);
  EXPECT_FALSE(Colossal().IsSpin());

  const Reel& second = m_machine->reelController()->GetReel(1);
  EXPECT_EQ(second.GetSymbol(3).ID(), 512);  // The top row keeps the statue.
  EXPECT_EQ(second.GetSymbol(2).ID(), B);
  EXPECT_EQ(second.GetSymbol(1).ID(), B);
  EXPECT_EQ(second.GetSymbol(0).ID(), 16);
  EXPECT_THAT(ColossalColumn(0), ElementsAre(B, 10256));
  EXPECT_THAT(ColossalColumn(1), ElementsAre(10512, 10008));
  EXPECT_THAT(ColossalColumn(2), ElementsAre(10064, 10064));
}

// A spin that is refused for want of coins leaves the colossal reels at rest.
TEST_F(Slot103Test, ARefusedSpinLeavesTheColossalReelsAtRest) {
  m_handler.coins = 0;
  m_machine->Spin();
  RunFor(1);
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
  EXPECT_FALSE(Colossal().IsSpin());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
}

// A forced stop before the answer forces nothing; once the answer is there, it stops both sets.
TEST_F(Slot103Test, AForcedStopStopsBothSetsOnceTheAnswerIsThere) {
  m_machine->Spin();
  RunFor(0.3);
  m_machine->StopSpin(true);
  RunFor(0.3);
  EXPECT_FALSE(Colossal().IsForceStop());
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}])", fmt::join(Answer(), ",")));
  RunFor(0.3);
  m_machine->StopSpin(true);
  ASSERT_TRUE(RunUntil([&] { return !Colossal().IsSpin(); }, 1.5));
  EXPECT_TRUE(Colossal().IsForceStop());
}

// An answer that names a symbol the game lacks, on the main board or on the colossal reels, fails
// as an answer, and the reels keep the strips they had.
class Slot103UnknownSymbolTest : public Slot103Test, public testing::WithParamInterface<int> {};

TEST_P(Slot103UnknownSymbolTest, FailsTheAnswer) {
  const int cell = GetParam();
  std::vector<int> syms = Answer();
  syms[cell] = 7;
  const Reel& reel = cell < Slot103::MAIN_CELL_COUNT
                         ? m_machine->reelController()->GetReel(cell % 5)
                         : Colossal().GetReel(cell % 5);
  const std::vector<ReelStripsSymbolInfo> before =
      reel.GetReelStrips().reelStripsSymbolInfoList.ToVector();
  SpinTo(syms);
  RunFor(3);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), ElementsAre(testing::StartsWith("failure ")));
  EXPECT_FALSE(m_model.spinResult);
  EXPECT_EQ(reel.GetReelStrips().reelStripsSymbolInfoList.ToVector(), before);
}

INSTANTIATE_TEST_SUITE_P(MainAndColossalCells, Slot103UnknownSymbolTest,
                         testing::Values(0, 19, 20, 27));

}  // namespace
}  // namespace lumora
