#include "games/slot14/slot14.h"

#include <fmt/format.h>

#include <set>

#include "app/framework/scenes/vesk_scene.h"
#include "games/slot14/slot14_displays.h"
#include "games/slot14/slot14_popups.h"
#include "platform/animation/skeleton.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int W = 2048;  // The wild.
constexpr int S = 4096;  // The envelope, a scatter.
constexpr int P = 256;   // The pouch.

constexpr char kProgs[] = R"("progn": 4, "progs": [5000, 1500, 500, 150])";

class Slot14Test : public GameTest {
 protected:
  // The gauge of the bet answer.
  void EnterWithGauge(int gauge) {
    m_handler.betMembers = fmt::format(R"("gauge": {})", gauge);
    Enter(14, kProgs);
    // The pouch symbols look for their machine in the running scene.
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
  }

  Slot14& Machine() const { return *m_machine.As<Slot14>(); }
  Skeleton& Box() const { return *m_machine->GetNode().Find("Front/Box/Gauge")->Get<Skeleton>(); }
  std::string BoxAnimation() const { return Box().Current()->Name(); }
  float BoxSpeed() const { return Box().Current()->timeScale; }
};

// Lines are the rows here: the line bet is 10 and the total bet 30.
TEST_F(Slot14Test, TheWinStepComparesTheWholeWinWithTheBetsAndChoosesTheSound) {
  EnterWithGauge(0);
  const std::pair<Coins, int> cases[] = {
      {0, 0}, {60, 0}, {61, 2}, {150, 2}, {151, 3},
  };
  for (const auto& [win, step] : cases) {
    SCOPED_TRACE(win);
    SpinTo({1, 1, 1, 2, 4, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64},
           win == 0 ? "" : fmt::format(R"("pays": [{{"line": 0, "pos": 7, "pay": {}}}])", win));
    RunToState(SlotState::ResultState);
    EXPECT_EQ(Machine().Slot14WinStep(), step);
    RunFor(0.1f);
    for (int sound = 0; sound < 4; ++sound) {
      EXPECT_EQ(IsPlaying("WinPopupSFX", sound), win != 0 && sound == step) << sound;
    }
    RunToState(SlotState::IdleState);
  }
}

// Wilds and envelopes glow while each reel from the first shows one; a run broken on the second or
// third reel puts the first two reels out, and one broken later leaves them.
TEST_F(Slot14Test, WildsAndEnvelopesGlowInAnUnbrokenRunFromTheFirstReel) {
  EnterWithGauge(0);
  std::set<int> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.insert(cell);
  });
  const Cells kFirstTwoReels{0, 1, 5, 6, 10, 11};
  const struct {
    Cells board;
    std::set<int> lit;
    Cells putOut;
  } cases[] = {
      {{W, 1, 2, 4, 8, 1, S, 2, 4, 8, 2, 4, 8, 16, 32}, {0, 6}, kFirstTwoReels},
      {{W, 1, 2, S, 8, 1, S, W, 4, 8, 2, 4, 8, 16, 32}, {0, 3, 6, 7}, {}},
      {{1, S, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, {}, kFirstTwoReels},
      {{S, 1, S, 4, 8, 1, W, 2, 4, 8, 2, 4, 8, 16, 32}, {0, 2, 6}, {}},
  };
  // Also with the stop pressed at full speed, when the reels land together.
  for (const bool stopped : {false, true}) {
    for (const auto& [board, glowing, putOut] : cases) {
      SCOPED_TRACE(testing::PrintToString(board) + (stopped ? ", stopped" : ""));
      SpinTo(board);
      if (stopped) {
        RunFor(0.5);
        m_machine->StopSpin(true);
      }
      RunToState(SlotState::ResultState);
      EXPECT_EQ(std::exchange(lit, {}), glowing);
      EXPECT_EQ(CellsIn(SymbolState::NORMAL), putOut);
      RunToState(SlotState::IdleState);
    }
  }
}

// A board's intro ends clear, so the next board's stays unseen until its items show, 0.1 s in.
TEST_F(Slot14Test, TheBoardsIntroShowsWithItsItems) {
  EnterWithGauge(0);
  Node& node = *m_machine->GetNode().Find("Front/Minigame");
  Slot14_Minigame& board = *node.Get<Slot14_Minigame>();
  Skeleton& intro = *node.Find("Intro")->Get<Skeleton>();
  intro.SetAlpha(0);  // As the last jackpot's board left it.
  board.Show();
  board.Play(static_cast<int>(Slot14::JACKPOT_TYPE::MAJOR), {});
  RunFor(0.05f);
  EXPECT_TRUE(intro.GetNode().IsActiveSelf());
  EXPECT_EQ(intro.GetColor().a, 0);
  RunFor(0.1f);
  EXPECT_EQ(intro.GetColor().a, 1);
}

TEST_F(Slot14Test, ItsPopupsAreKeptUnderTheirIdsUntilItIsLeft) {
  EnterWithGauge(0);
  ExpectPopupsKeptUntilExit(
      {"Slot14FreespinsPopup", "Slot14FreespinsResultPopup", "Slot14JackpotPopup"});
}

TEST_F(Slot14Test, AnEmptyBoxHoldsTheFirstFrameOfItsFirstStep) {
  EnterWithGauge(0);
  EXPECT_EQ(BoxAnimation(), "gauge1");
  EXPECT_EQ(BoxSpeed(), 0);
  EXPECT_EQ(Machine().currentStep(), 1);
}

TEST_F(Slot14Test, TheBoxStandsAtTheGaugeOfTheEnteredBet) {
  EnterWithGauge(15000);
  EXPECT_EQ(BoxAnimation(), "gaugeLoop7");
  EXPECT_EQ(BoxSpeed(), 1);
  EXPECT_EQ(Machine().currentStep(), 7);
}

// After a jackpot the box is empty but keeps its step: pouches that bring the gauge to the same
// step leave it empty, and the next step fills it.
TEST_F(Slot14Test, AfterAJackpotTheBoxStaysEmptyUntilTheGaugeReachesAnotherStep) {
  EnterWithGauge(9000);
  ASSERT_EQ(Machine().currentStep(), 5);

  SpinTo({P, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32},
         fmt::format(R"("gauge": 9000, "pays": [{{"line": -2, "pay": 150}}], {})", kProgs));
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::IdleState; },
                       /*limit=*/120));
  EXPECT_EQ(BoxAnimation(), "gauge1");
  EXPECT_EQ(BoxSpeed(), 0);
  EXPECT_EQ(Machine().currentStep(), 5);

  SpinTo({1, P, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, R"("gauge": 9200)");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(BoxAnimation(), "gauge1");
  EXPECT_EQ(BoxSpeed(), 0);

  SpinTo({1, P, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, R"("gauge": 11000)");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 6);
  EXPECT_THAT(BoxAnimation(), testing::AnyOf("gauge6", "gaugeLoop6"));
  EXPECT_EQ(BoxSpeed(), 1);
}

TEST_F(Slot14Test, APouchlessSpinLeavesTheBoxAsItWas) {
  EnterWithGauge(2000);
  SpinTo({1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32}, R"("gauge": 9000)");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Machine().currentStep(), 1);
  EXPECT_EQ(BoxAnimation(), "gaugeLoop1");
}

// A jackpot in a run: the box shows the run's total after the board, as it does for every other
// win of the run, and not the spin's alone.
TEST_F(Slot14Test, AfterAJackpotInFreeSpinsTheBoxShowsTheRunsTotal) {
  EnterWithGauge(0);
  RunToState(SlotState::IdleState);
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(1);
  m_model.totalFreespinWinCoin.Set(300);
  m_handler.Script(fmt::format(R"("syms": [1, 1, 2, 4, 8, 1, 2, 2, 4, 8, 2, 4, 8, 16, 32],
                                  "freegame": 1, "freespin": 8, "freeindx": 2,
                                  "pays": [{{"line": -2, "pay": 150}}], {})",
                               kProgs));
  ASSERT_TRUE(RunUntil([this] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  m_handler.TakeLog();
  ASSERT_TRUE(
      RunUntil([this] { return m_machine->GetCurrentState() == SlotState::EndResultState; }, 150));
  EXPECT_THAT(m_handler.TakeLog({"win"}), ElementsAre("win 450"));
  EXPECT_EQ(m_model.totalFreespinWinCoin.Get(), 450);
}

// The popups open by their own steps alone: nothing plays on their frames.
TEST_F(Slot14Test, ThePopupsFramesRest) {
  EnterWithGauge(0);
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot14_FreespinsPopup>("Slot14FreespinsPopup", isExtra, 30.0f)),
                testing::Each(""))
        << isExtra;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot14_FreespinsResultPopup>(
                  "Slot14FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot14_JackpotPopup>(
                  "Slot14JackpotPopup", Slot14::JACKPOT_TYPE::MINOR, Coins{500}, 30.0f)),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
