#include "games/slot52/slot52.h"

#include <fmt/format.h>

#include "games/slot52/slot52_bonus_game.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr char kProgs[] = R"("progn": 4, "progs": [6000, 2000, 600, 200])";

// The uncover order drops the first entry and then the second of what is left, unless each is the
// jackpot's kind, and ends on the jackpot's kind.
TEST(Slot52BonusGameTest, TheQueueKeepsTheJackpotsKindAndEndsOnIt) {
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({0, 3, 1, 2, 3, 0, 1, 2}, 3),
              ElementsAre(3, 2, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({3, 0, 1, 2, 3, 0, 1, 2}, 3),
              ElementsAre(3, 1, 2, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({1, 2, 3, 0, 3, 0, 1, 2}, 3),
              ElementsAre(2, 3, 0, 3, 0, 1, 2, 3));
  EXPECT_THAT(Slot52_BonusGame::QueueFromShuffle({2, 2, 0, 0, 1, 1, 3, 3}, 2),
              ElementsAre(2, 2, 0, 0, 1, 1, 3, 3, 2));
}

TEST(Slot52BonusGameTest, EveryKindAboveMegaIsNamedGrand) {
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(0), "minor");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(1), "major");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(2), "mega");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(3), "grand");
  EXPECT_EQ(Slot52_BonusGame::getAniTypeName(7), "grand");
}

// Bucks name the kind backwards; bucks outside 0 to 3 stage the grand, whose title exists.
TEST(Slot52RulesTest, BucksNameTheKindBackwardsAndNeverOverrunTheTitles) {
  const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 3}, {-1, 3}, {9, 3}};
  for (const auto& [bucks, type] : cases)
    EXPECT_EQ(Slot52::JackpotTypeOfBucks(bucks), type) << bucks;
}

TEST(Slot52RulesTest, TheBatteryTakesAStepForEvery3000UpToTheNinth) {
  const std::pair<int64_t, int> cases[] = {{0, 0},     {1, 1},     {2999, 1},  {3000, 2},
                                           {21000, 8}, {23999, 8}, {24000, 9}, {90000, 9}};
  for (const auto& [gauge, step] : cases) EXPECT_EQ(Slot52::GetGuageStep(gauge), step) << gauge;
}

class Slot52Test : public GameTest {
 protected:
  void EnterWithGauge(int gauge) {
    m_handler.betMembers = fmt::format(R"("gauge": {})", gauge);
    Enter(52, kProgs);
  }
  Slot52& Machine() const { return *m_machine.As<Slot52>(); }
};

TEST_F(Slot52Test, TheBatteryShowsTheEnteredGauge) {
  EnterWithGauge(9000);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 4);
}

// Every line -2 pay names the kind; only one equal to a progressive amount is a jackpot.
TEST_F(Slot52Test, APayOfNoProgressiveAmountSetsTheKindButIsNoJackpot) {
  EnterWithGauge(0);
  SpinTo({1, 1, 2, 4, 8, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64},
         R"("pays": [{"line": -2, "pay": 150, "bucks": 1}])");
  RunToState(SlotState::ResultState);
  EXPECT_EQ(Machine().GetJackpotCoin(), 0u);
  EXPECT_EQ(Machine().jackpotType(), 2);
  RunToState(SlotState::IdleState);
}

}  // namespace
}  // namespace lumora
