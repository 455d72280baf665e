#include "games/slot101/slot101.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot101/slot101_popups.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int kReels = 5;
constexpr int kLotus = 512;
constexpr int kCap = 65536;
constexpr int kChime = 256;
constexpr double kTeaserAnimation = 2.2;  // The template's "change_Win".

int Cell(int reel, int rowFromTop) { return reel + kReels * rowFromTop; }

class Slot101Test : public GameTest {
 protected:
  // Rows from the top; no wild, chime or lotus.
  static Cells Board(const std::vector<std::pair<int, int>>& cells = {}) {
    Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
    for (const auto& [cell, id] : cells) board[cell] = id;
    return board;
  }
  static std::string Syms(const Cells& board) {
    return fmt::format(R"("syms": [{}])", fmt::join(board, ","));
  }
  Slot101& Machine() const { return *m_machine.As<Slot101>(); }
  bool ReelsSpin() const { return m_machine->reelController()->IsSpin(); }
  static Ref<Slot101_FreespinPopup> ChoicePopup() {
    return PopupManager::Instance().GetPopup<Slot101_FreespinPopup>();
  }

  // Three chimes bring the choice.
  void SpinToChoice() {
    SpinTo(Board({{Cell(0, 0), kChime}, {Cell(2, 1), kChime}, {Cell(4, 2), kChime}}),
           R"("freegame": 2)");
  }
  // The answer to a pick: the run's first spin.
  static std::string FirstSpinOf(int spins) {
    return Syms(Board()) + fmt::format(R"(, "freegame": 1, "freespin": {}, "freeindx": 1)", spins);
  }
  // The requests and failures from now until the next request for a spin of the run.
  std::vector<std::string> LogUntilTheRunGoesOn() {
    std::vector<std::string> lines;
    const bool goesOn = RunUntil(
        [&] {
          for (std::string& line : m_handler.TakeLog({"request", "failure"})) {
            lines.push_back(std::move(line));
          }
          return !lines.empty() && lines.back() == "request next";
        },
        30);
    EXPECT_TRUE(goesOn);
    return lines;
  }
};

// Reel 2 of three moons: the teaser holds the reels through taps, the reel stands as one stacked
// wild, and the replay of a line through its top cell lights only its middle.
TEST_F(Slot101Test, AStackedWildHoldsTheStopAndLightsOnlyItsMiddle) {
  Enter(101);
  const Cells board = Board({{Cell(2, 0), 1024}, {Cell(2, 1), 4096}, {Cell(2, 2), 16384}});
  // Line 1 is the top row.
  SpinTo(board, R"("pays": [{"line": 1, "pay": 30, "pos": 31}])");
  RunFor(0.5);
  ASSERT_TRUE(Machine().IsPlayingEvent());
  for (int tap = 0; tap < 3; ++tap) {
    m_machine->StopSpin(true);
    RunFor(1);
  }
  EXPECT_TRUE(ReelsSpin());
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::SpinState);
  // The teaser's animation, then 1.8 s before the reels are let go.
  RunFor(kTeaserAnimation + 1.8 - 3.5 + 0.2);
  EXPECT_FALSE(Machine().IsPlayingEvent());
  RunToState(SlotState::ResultState);
  EXPECT_THAT(Machine().stackedWildReels(), ElementsAre(false, false, true, false, false));
  RunFor(0.1);
  Cells shown = ShownIds();
  EXPECT_EQ(shown[Cell(2, 0)], kCap);
  EXPECT_EQ(shown[Cell(2, 1)], 4096);
  EXPECT_EQ(shown[Cell(2, 2)], kCap);
  EXPECT_THAT(CellsIn(SymbolState::ETC_1), ElementsAre(Cell(2, 1)));

  RunToState(SlotState::IdleState);
  RunFor(0.1);
  const Cells lit = CellsIn(SymbolState::HIT);
  EXPECT_THAT(lit, testing::Contains(Cell(2, 1)));
  EXPECT_THAT(lit, testing::Not(testing::Contains(Cell(2, 0))));
  EXPECT_THAT(lit, testing::Contains(Cell(0, 0)));
}

// The teaser turns a stacked reel among the middle three to wilds while it spins; a stacked reel at
// either end keeps its strip. Either way the reels are let go 1.8 s after the teaser's animation.
TEST_F(Slot101Test, OnlyTheMiddleReelsTurnToWilds) {
  Enter(101);
  for (const int reel : {0, 2, 4}) {
    SpinTo(Board({{Cell(reel, 0), 1024}, {Cell(reel, 1), 2048}, {Cell(reel, 2), 8192}}));
    ASSERT_TRUE(RunUntil([this] { return Machine().IsPlayingEvent(); }, 5)) << reel;
    RunFor(kTeaserAnimation + 1.6);
    EXPECT_TRUE(Machine().IsPlayingEvent()) << reel;
    const int length = m_machine->reelController()->GetReel(reel).GetReelStripsLength();
    if (reel == 2) {
      EXPECT_EQ(length, 1);
    } else {
      EXPECT_GT(length, 1) << reel;
    }
    RunFor(0.3);
    EXPECT_FALSE(Machine().IsPlayingEvent()) << reel;
    RunToState(SlotState::IdleState);
  }
}

// Six lotuses in a big win: the reels spin on lotuses alone (one-entry strips, whose every index
// wraps onto their only entry), and each lands on its true column. Five bring no teaser.
TEST_F(Slot101Test, SixLotusesInABigWinCoverTheReelsAndLandTheResult) {
  Enter(101);
  const Cells six = Board({{Cell(0, 0), kLotus},
                           {Cell(1, 0), kLotus},
                           {Cell(2, 0), kLotus},
                           {Cell(0, 1), kLotus},
                           {Cell(1, 1), kLotus},
                           {Cell(2, 1), kLotus}});
  const std::string bigWin = R"("pays": [{"line": 0, "pay": 4000, "pos": 31}])";
  SpinTo(six, bigWin);
  RunFor(kTeaserAnimation + 0.1);
  EXPECT_EQ(m_machine->reelController()->GetReel(4).GetReelStripsLength(), 1);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds(), six);
  RunToState(SlotState::IdleState);

  Cells five = six;
  five[Cell(2, 1)] = 1;
  SpinTo(five, bigWin);
  RunFor(0.5);
  EXPECT_FALSE(Machine().IsPlayingEvent());
  RunToState(SlotState::ResultState);
  EXPECT_EQ(ShownIds(), five);
}

// Back in a run of 8 spins, its strips are those of 8 spins, and the count shown is one above
// the server's.
TEST_F(Slot101Test, ReentryTakesTheStripsOfItsKindAndCountsOneMore) {
  Enter(101, R"("freegame": 1, "freespin": 8, "freeindx": 3, "freekind": 2)");
  EXPECT_EQ(Machine().freespinTypeForTest(), 2);
  EXPECT_EQ(m_model.mode.Get(), "freespin8");
  EXPECT_EQ(m_model.freeSpinCount.Get(), 4);
  EXPECT_EQ(Machine().preFreeSpinCountForTest(), 8);
}

// Whichever teaser plays, its sound plays under the name of the first teaser sound.
TEST_F(Slot101Test, ATeasersSoundPlaysUnderTheFirstTeaserSoundsName) {
  Enter(101);
  const struct {
    Cells board;
    std::string pays;
    int sound;  // Its clip's entry: 1 for the lotus, 2 for the stacked wild.
  } cases[] = {
      {Board({{Cell(0, 0), kLotus},
              {Cell(1, 0), kLotus},
              {Cell(2, 0), kLotus},
              {Cell(0, 1), kLotus},
              {Cell(1, 1), kLotus},
              {Cell(2, 1), kLotus}}),
       R"("pays": [{"line": 0, "pay": 4000, "pos": 31}])", 1},
      {Board({{Cell(2, 0), 1024}, {Cell(2, 1), 4096}, {Cell(2, 2), 16384}}), "", 2},
  };
  for (const auto& [board, pays, sound] : cases) {
    SpinTo(board, pays);
    ASSERT_TRUE(RunUntil([this] { return Machine().IsPlayingEvent(); }, 5));
    RunFor(1.6);
    EXPECT_TRUE(IsPlaying("ChanceTypeSFX", 0)) << sound;
    EXPECT_FALSE(IsPlaying("ChanceTypeSFX", sound));
    RunToState(SlotState::IdleState);
  }
}

// Nothing of the game plays the sound of the last reel's run-up; it plays when asked.
TEST_F(Slot101Test, TheLastReelsRunUpSoundPlaysWhenAsked) {
  Enter(101);
  EXPECT_FALSE(IsPlaying("ReelAccelSFX"));
  Machine().PlayReelAccelSFX();
  EXPECT_TRUE(IsPlaying("ReelAccelSFX"));
}

// A choice popup that cannot be made is reported, and the default pick, 15 spins, goes to the
// server; its answer is the run's first spin.
TEST_F(Slot101Test, AChoicePopupThatCannotBeMadeSendsTheDefault) {
  Enter(101);
  PopupManager::Instance().RemovePopupCache("Slot101FreespinPopup");
  m_handler.TakeLog();
  SpinToChoice();
  m_handler.Script(FirstSpinOf(15));
  EXPECT_THAT(LogUntilTheRunGoesOn(),
              ElementsAre("request spin", "request choice 1", "request next"));
  EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("Slot101FreespinPopup")));
  EXPECT_EQ(m_model.mode.Get(), "freespin15");
  EXPECT_EQ(Machine().freespinTypeForTest(), 1);
  EXPECT_EQ(m_model.freeSpinCount.Get(), 1);
  EXPECT_EQ(m_model.freeSpins.Get(), 15);
}

// An answer to the pick that holds no spin is reported, and nothing more is asked for: the server
// has dealt the run's first spin already, and entering again resumes the run with it.
TEST_F(Slot101Test, AnEmptyAnswerToTheChoiceIsReported) {
  Enter(101);
  SpinToChoice();
  ASSERT_TRUE(RunUntil([] { return bool(ChoicePopup()); }, 30));
  m_handler.ScriptEmptyAnswer();
  m_handler.TakeLog();
  ChoicePopup()->OnChoice(2);
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"request", "failure"}),
              ElementsAre("request choice 2", testing::StartsWith("failure ")));
  EXPECT_FALSE(ReelsSpin());
}

// Counts in the answer to the pick that the model refuses (beyond 32 bits, below 0, not a number,
// not whole) fail it before they reach the model or the counter: nothing is spun or shown.
class Slot101DamagedCountTest : public Slot101Test,
                                public testing::WithParamInterface<const char*> {};

TEST_P(Slot101DamagedCountTest, FailsTheAnswerBeforeItIsShown) {
  Enter(101);
  SpinToChoice();
  ASSERT_TRUE(RunUntil([] { return bool(ChoicePopup()); }, 30));
  m_handler.Script(Syms(Board()) + R"(, "freegame": 1, )" + GetParam());
  m_handler.TakeLog();
  ChoicePopup()->OnChoice(2);
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"request", "failure", "counter"}),
              ElementsAre("request choice 2", testing::StartsWith("failure ")));
  EXPECT_EQ(m_model.freeSpins.Get(), 0);
  EXPECT_EQ(m_model.freeSpinCount.Get(), 0);
  EXPECT_FALSE(ReelsSpin());
}

INSTANTIATE_TEST_SUITE_P(Counts, Slot101DamagedCountTest,
                         testing::Values(R"("freespin": 4294967304, "freeindx": 1)",
                                         R"("freespin": 8, "freeindx": -1)",
                                         R"("freespin": "eight", "freeindx": 1)",
                                         R"("freespin": 8.5, "freeindx": 1)"));

// A popup that closes once the pick has gone, before its answer, leaves the game waiting for that
// answer, which is then spun as the run's first spin.
TEST_F(Slot101Test, AChoicePopupClosedBeforeTheAnswerStillWaitsForIt) {
  Enter(101);
  SpinToChoice();
  ASSERT_TRUE(RunUntil([] { return bool(ChoicePopup()); }, 30));
  m_handler.TakeLog();
  ChoicePopup()->OnChoice(3);
  RunFor(Slot101_FreespinPopup::kPickShownFor + 0.1);
  EXPECT_THAT(m_handler.TakeLog({"request"}), ElementsAre("request choice 3"));
  ChoicePopup()->Close();
  RunFor(2);
  EXPECT_FALSE(ChoicePopup());
  EXPECT_THAT(m_handler.TakeLog({"request", "failure"}), testing::IsEmpty());
  m_handler.AnswerWaiting(FirstSpinOf(5));
  EXPECT_THAT(LogUntilTheRunGoesOn(), ElementsAre("request next"));
  EXPECT_EQ(m_model.mode.Get(), "freespin5");
  EXPECT_EQ(m_model.freeSpinCount.Get(), 1);
}

// Space picks nothing in the popup's first 0.5 s, and one of 1 to 3 after them.
TEST_F(Slot101Test, SpaceWaitsHalfASecondOnTheChoice) {
  Enter(101);
  SpinToChoice();
  ASSERT_TRUE(RunUntil([] { return bool(ChoicePopup()); }, 30));
  const Ref<Slot101_FreespinPopup> popup = ChoicePopup();
  const auto pressSpace = [this] {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.05);
  };
  RunFor(0.2);
  pressSpace();
  EXPECT_FALSE(popup->HasPicked());
  RunFor(0.3);
  pressSpace();
  EXPECT_TRUE(popup->HasPicked());
  m_handler.TakeLog();
  RunFor(Slot101_FreespinPopup::kPickShownFor + 0.1);
  const std::vector<std::string> requests = m_handler.TakeLog({"request"});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_THAT(requests[0], testing::MatchesRegex("request choice [1-3]"));
}

// The choice's frame plays nothing while it waits for the pick.
TEST_F(Slot101Test, TheChoiceStandsStill) {
  Enter(101);
  SpinToChoice();
  ASSERT_TRUE(RunUntil([] { return bool(ChoicePopup()); }, 30));
  std::vector<std::string> seen;
  for (const double step : {0.2, 3.0}) {
    RunFor(step);
    const auto played = ChoicePopup()->GetNode().Find("Body")->Get<Skeleton>()->Current();
    seen.push_back(played ? std::string(played->Name()) : std::string());
  }
  EXPECT_THAT(seen, testing::Each(""));
}

// The run's result hides only its coin text for a run that won nothing: the rest of the popup
// stands as for a win, and no other view takes its place.
TEST_F(Slot101Test, TheResultHidesOnlyTheCoinTextForNoWin) {
  Enter(101);
  for (const Coins coins : {Coins{0}, Coins{1'234}, Coins{0}}) {
    const ResultButtons type = coins == 0 ? ResultButtons::OK : ResultButtons::Collect;
    const RoutineHandle showing = m_machine->StartRoutine(
        ShowPopup<Slot101_FreeSpinResultPopup>("Slot101FreespinResultPopup", coins, type, 5.0f));
    ASSERT_TRUE(RunUntil([] { return bool(PopupManager::Instance().GetPopup(0)); }, 5));
    const Node& popup = PopupManager::Instance().GetPopup(0)->GetNode();
    RunFor(0.5);
    EXPECT_TRUE(popup.Find("Body/Panel/Win")->IsActiveInScene()) << coins;
    EXPECT_FALSE(popup.Find("Body/Panel/NoWin")->IsActiveInScene()) << coins;
    const Ref<Node> text = popup.Find("Body/Panel/Win/Coins");
    EXPECT_EQ(text->IsActiveInScene(), coins != 0) << coins;
    if (coins != 0) EXPECT_EQ(text->GetInChildren<Text>()->GetText(), "1,234");
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 10)) << "it closes by itself";
    RunFor(0.2);
  }
}

}  // namespace
}  // namespace lumora
