#include "games/slot64/slot64.h"

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "platform/ui/text.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int H = Slot64::kHeart;

template <class T>
Ref<T> OpenPopup() {
  return PopupManager::Instance().GetPopup<T>();
}

class Slot64Test : public GameTest {
 protected:
  Slot64Test() {
    Enter(64);
    RunFor(1);  // The spin gate opens 1.5 s after entering.
  }
  Slot64& Machine() { return *m_machine.As<Slot64>(); }
};

TEST(Slot64Rules, AHeartsPrizeIsTheEntryOfItsCell) {
  const Extras extras(std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  // Positions count from the bottom, cells from the top.
  EXPECT_EQ(Slot64::PrizeOf(extras, 0, 2), 0);
  EXPECT_EQ(Slot64::PrizeOf(extras, 3, 2), 3);
  EXPECT_EQ(Slot64::PrizeOf(extras, 1, 1), 6);
  EXPECT_EQ(Slot64::PrizeOf(extras, 4, 0), 14);
  EXPECT_EQ(Slot64::PrizeOf(Extras(std::vector<int64_t>{5}), 4, 0), 0) << "a short list";
  EXPECT_EQ(Slot64::PrizeOf(Extras(), 0, 2), 0);
  EXPECT_EQ(Slot64::PrizeOf(Extras(std::vector<int64_t>{-40}), 0, 2), 0) << "a negative prize";
  EXPECT_EQ(Slot64::PrizeText(7), "7");
  EXPECT_EQ(Slot64::PrizeText(123456789), "123456789") << "whole numbers keep every digit";
}

// Entered a second ago.
class Slot64GateTest : public GameTest {
 protected:
  Slot64GateTest() { Enter(64); }
  Slot64& Machine() { return *m_machine.As<Slot64>(); }
};

TEST_F(Slot64GateTest, ASpinInTheFirstSecondAndAHalfIsIgnored) {
  EXPECT_FALSE(Machine().spinGateOpen());
  m_machine->Spin();
  RunFor(0.1f);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  RunFor(0.5f);
  EXPECT_TRUE(Machine().spinGateOpen());
}

// Three of eight free games played: the free-game title shows the games left less one, the title's
// state stays normal, and the run's next game waits for the spin gate.
class Slot64ReentryTest : public GameTest {
 protected:
  Slot64ReentryTest() {
    Enter(64, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  }
  Slot64& Machine() { return *m_machine.As<Slot64>(); }
};

TEST_F(Slot64ReentryTest, EnteringRunningFreeGamesShowsTheirTitle) {
  const Node& title = *m_machine->GetNode().Find("Front/Title");
  EXPECT_TRUE(title.Find("Free")->IsActiveSelf());
  EXPECT_FALSE(title.Find("Normal")->IsActiveSelf());
  EXPECT_TRUE(title.Find("Counting")->IsActiveSelf());
  EXPECT_EQ(title.Find("Counting")->Get<Text>()->GetText(), "4");
  EXPECT_EQ(Machine().titleState(), Slot64::Normal);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  EXPECT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }, 1));
}

// Six of the marked small hearts hold the last reel back; five, or other small hearts, do not.
TEST_F(Slot64Test, SixMarkedSmallHeartsHoldTheLastReel) {
  const struct {
    std::vector<int> board;
    int counted;
    bool holds;
  } cases[] = {
      {{258, 260, 1, 264, 1, 1, 258, 1, 2, 1, 260, 1, 264, 1, 2}, 6, true},
      {{258, 260, 1, 264, 1, 1, 258, 1, 2, 1, 260, 1, 257, 1, 2}, 5, false},
      {{257, 259, 257, 259, 257, 259, 1, 2, 4, 8, 1, 2, 4, 8, 1}, 0, false},
  };
  for (const auto& [board, counted, holds] : cases) {
    SCOPED_TRACE(counted);
    SpinTo(board);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(Machine().smallHeartCount(), counted);
    EXPECT_EQ(m_machine->reelController()->GetReelStopDelay(Slot64::kReels - 1),
              holds ? Slot64::kAnticipationDelay : 0);
    RunToState(SlotState::IdleState);
  }
}

// A scatter waits on reel 1, on reel 2 as the second and on reel 3 as the third, and then loops;
// once three can no longer come, every waiting scatter goes back to NORMAL.
TEST_F(Slot64Test, ScattersWaitWhileThreeCanStillCome) {
  constexpr int S = Slot64::kScatter;
  struct Place {
    int reel, i;
  };
  const struct {
    const char* name;
    std::vector<int> board;
    std::vector<Place> scatters;
    bool waiting;
  } cases[] = {
      {"reels 1, 2 and 3",
       {1, S, 2, 4, 8, 1, 2, S, 4, 8, 1, 2, 4, S, 8},
       {{1, 2}, {2, 1}, {3, 0}},
       true},
      {"reels 1 and 2", {1, S, 2, 4, 8, 1, 2, S, 4, 8, 1, 2, 4, 8, 1}, {{1, 2}, {2, 1}}, false},
      {"reel 2 alone", {1, 2, 4, 8, 1, 1, 2, S, 4, 8, 1, 2, 4, 8, 1}, {{2, 1}}, false},
  };
  for (const auto& [name, board, scatters, waiting] : cases) {
    SCOPED_TRACE(name);
    SpinTo(board);
    RunToState(SlotState::ResultState);
    RunFor(1);  // The last scatter's wait has turned into its loop.
    for (const auto& [reel, i] : scatters) {
      const SymbolState state = m_machine->reelController()->GetReel(reel).GetSymbol(i).GetState();
      EXPECT_EQ(state, waiting ? SymbolState::ETC_2 : SymbolState::NORMAL) << reel;
    }
    RunToState(SlotState::IdleState);
  }
}

// The prizes are counted reel by reel from the left and from the top down; a stop press completes
// the heart at hand at once and the count goes on.
TEST_F(Slot64Test, HeartsAreCountedInOrderAndAStopCompletesOne) {
  // Hearts at cells 0 (reel 0 top), 10 (reel 0 bottom) and 7 (reel 2 middle).
  SpinTo({H, 1, 2, 4, 8, 1, 2, 258, 4, 8, H, 1, 2, 4, 8},
         R"("pays": [{"line": -2, "pay": 90}], "extras": [10, 0, 0, 0, 0, 0, 0, 50, 0, 0, 30, 0, 0,
            0, 0])");
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot64_HeartBonusPopup>()); }, 20));
  OpenPopup<Slot64_HeartBonusPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return Machine().countedSum() == 10; }, 5));
  EXPECT_FALSE(RunUntil([&] { return Machine().countedSum() == 40; }, 2)) << "a heart takes 2.4 s";
  ASSERT_TRUE(RunUntil([&] { return Machine().countedSum() == 40; }, 1));
  m_machine->StopSpin(true);  // The second heart at once.
  EXPECT_TRUE(RunUntil([&] { return Machine().countedSum() == 90; }, 0.5f));
  ASSERT_TRUE(RunUntil([] { return bool(OpenPopup<Slot64_FreespinsResultPopup>()); }, 20));
  EXPECT_EQ(Machine().titleState(), Slot64::HeartBonus);
}

// None of the four popups plays anything on its art: the free games, the games added, the heart
// bonus and the result are at rest while they are shown.
TEST_F(Slot64Test, ThePopupsArtStaysAtRest) {
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot64_FreespinsPopup_new>("slot64_FreeGame", 10, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot64_FreespinsRetriggerPopup>("slot64_moreFreeGame", 5, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot64_HeartBonusPopup>("slot64_heartBonus", 0, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot64_FreespinsResultPopup>(
                  "slot64_Congratulations", Coins{500}, ResultButtons::Collect, 0, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
