#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot44/slot44_popups.h"
#include "platform/input/input.h"
#include "platform/scene/service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kLandingSounds[] = {"scatter1", "scatter3", "scatter5",
                                          "buck1",    "buck2",    "buck3"};

class Slot44Test : public GameTest {
 protected:
  static constexpr int kFiller = 8;

  // The top row as given, the middle and bottom rows `kFiller` unless set.
  static Cells Board(const Cells& topRow, const Cells& bottomRow = {}) {
    Cells board(15, kFiller);
    std::ranges::copy(topRow, board.begin());
    std::ranges::copy(bottomRow, board.begin() + 10);
    return board;
  }

  Node& Find(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return *node;
  }
  bool Shows(const std::string& path) const { return Find(path).IsActiveSelf(); }

  static std::string TextOf(Node& node) {
    const Ref<Text> text = node.GetInChildren<Text>();
    return text ? text->GetText() : "";
  }

  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }

  void PressSpace() {
    Service<InputFeed>().PressKey(Key::Space);
    RunFor(0.05);
    Service<InputFeed>().ReleaseKey(Key::Space);
    RunFor(0.05);
  }

  // The spin that starts a run, up to its choice.
  void SpinToChoice() {
    Enter(44);
    SpinTo(Board({2048, 1, 2048, 2, 2048}), R"("freegame": 2)");
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot44_FreespinsPopup>()); }, 20));
    RunFor(0.1);  // It is filled in once it has opened.
  }
  void ScriptChoiceAnswer(int kind, int spins) {
    m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freekind": {}, "freespin": {},
                                    "freeindx": 1)",
                                 fmt::join(Board({}), ","), kind, spins));
  }
  std::vector<std::string> ChoicesSent() {
    std::vector<std::string> sent = m_handler.TakeLog({"request"});
    std::erase_if(sent,
                  [](const std::string& line) { return !line.starts_with("request choice"); });
    return sent;
  }
};

// Which landing sounds each reel plays, as "reel:sound".
TEST_F(Slot44Test, BellsAndBucksSoundByReelAndByWhatTheEarlierReelsHeld) {
  Enter(44);
  std::vector<std::string> heard;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel&) {
    for (const char* sound : kLandingSounds) {
      if (!IsPlaying(sound)) continue;
      heard.push_back(fmt::format("{}:{}", reel, sound));
      SoundManager::Instance().StopFX(m_machine->Sound(sound).id);
    }
  });
  const struct {
    Cells board;
    std::vector<std::string> sounds;
  } cases[] = {
      {Board({2048, 1, 2048, 2, 2048}), {"0:scatter1", "2:scatter3", "4:scatter5"}},
      // The reel's own bell counts; one bell alone on the last reel is silent.
      {Board({1, 1, 2048, 2, 2048}), {"2:scatter3", "4:scatter5"}},
      {Board({1, 1, 2, 2, 2048}), {}},
      {Board({2048, 2048, 1, 2048, 1}), {"0:scatter1"}},
      // Small bucks on the last reel sound only where the total is already something.
      {Board({256, 1, 2, 4, 256}), {"0:buck1"}},
      {Board({512, 1, 2, 4, 256}), {"0:buck2", "4:buck1"}},
      {Board({1, 1, 2, 4, 512}), {}},
      {Board({256, 1, 2, 4, 512}), {"0:buck1", "4:buck2"}},
      {Board({1, 1, 2, 4, 1024}), {"4:buck3"}},
      // The higher of two bucks on a reel gives its value.
      {Board({1, 1024, 2, 4, 256}, {1, 256, 2, 4, 8}), {"1:buck3", "4:buck1"}},
  };
  for (const auto& each : cases) {
    SpinTo(each.board);
    RunToState(SlotState::IdleState);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAreArray(each.sounds))
        << testing::PrintToString(each.board);
  }
}

// The jackpot of n bucks is the amount at 9 - n of the answer's list; where the list has no such
// entry, the bucks pay's own. Its rank's banner shows until the next spin, with the meters of
// its pair, which take no turns meanwhile.
TEST_F(Slot44Test, AJackpotShowsItsRankAndTheAmountOfThatRank) {
  Enter(44);
  const char* const fiveAmounts = R"("progs": [9000, 8000, 7000, 6000, 5000])";
  const struct {
    int bucks;
    const char* amounts;
    int rank;
    std::string shown;
  } cases[] = {
      {9, fiveAmounts, 9, "$ 9,000"},  {5, fiveAmounts, 5, "$ 5,000"},
      {7, fiveAmounts, 7, "$ 7,000"},  {5, R"("progs": [9000, 8000])", 5, "$ 1,234"},
      {12, fiveAmounts, 9, "$ 9,000"},
  };
  for (const auto& each : cases) {
    SpinTo(Board({1024, 1, 512, 4, 8}),
           fmt::format(R"({}, "pays": [{{"line": -1, "pay": 1234, "bucks": {}}}], "progn": 5)",
                       each.amounts, each.bucks));
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot44_JackpotPopup>()); }, 20)) << each.bucks;
    const Ref<Slot44_JackpotPopup> popup = Popup<Slot44_JackpotPopup>();
    EXPECT_EQ(TextOf(*popup->GetNode().Find("Body/Panel/Win/Coins")), each.shown) << each.bucks;
    EXPECT_TRUE(Shows(fmt::format("Front/Ranks/Rank{}", each.rank)));
    if (each.rank < 9) {
      const bool lowPair = each.rank <= 6;
      EXPECT_EQ(Shows("Front/Jackpots/Rank5"), lowPair);
      EXPECT_EQ(Shows("Front/Jackpots/Rank7"), !lowPair);
    }
    const bool fifthShown = Shows("Front/Jackpots/Rank5");
    RunFor(5.5);  // Longer than a turn.
    EXPECT_EQ(Shows("Front/Jackpots/Rank5"), fifthShown);
    popup->Close();
    RunToState(SlotState::IdleState);
    EXPECT_THAT(m_handler.TakeLog({"earn"}), ElementsAreArray({std::string("earn 1234")}));
  }
  SpinTo(Board({}));
  RunFor(0.1);
  EXPECT_FALSE(Shows("Front/Ranks/Rank9"));
}

TEST_F(Slot44Test, TheMetersTakeTurnsEveryFiveSeconds) {
  Enter(44);
  EXPECT_TRUE(Shows("Front/Jackpots/Rank9"));
  const bool fifthShown = Shows("Front/Jackpots/Rank5");
  RunFor(5.1);
  EXPECT_NE(Shows("Front/Jackpots/Rank5"), fifthShown);
  EXPECT_EQ(Shows("Front/Jackpots/Rank7"), fifthShown);
  EXPECT_TRUE(Shows("Front/Jackpots/Rank9"));
}

// The first tap counts, and the popup goes 1.5 s later; the answer's spins count up on the
// counter, and the mode of the kind shows its badge.
TEST_F(Slot44Test, TheFirstPickIsSentAndItsKindIsPlayed) {
  SpinToChoice();
  ScriptChoiceAnswer(1, 28);
  const Ref<Slot44_FreespinsPopup> popup = Popup<Slot44_FreespinsPopup>();
  popup->OnChoice(1);
  popup->OnChoice(3);
  RunFor(1.4);
  EXPECT_TRUE(Popup<Slot44_FreespinsPopup>());
  EXPECT_THAT(ChoicesSent(), IsEmpty());
  ASSERT_TRUE(RunUntil([this] { return m_model.mode.Get() == "freespin-28"; }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAreArray({StartsWith("request choice 1")}));
  RunFor(0.5);
  EXPECT_TRUE(Shows("Front/FreeSpins"));
  EXPECT_TRUE(Shows("Front/FreeSpins/Mul1"));
  EXPECT_FALSE(Shows("Front/FreeSpins/Mul3"));
  EXPECT_EQ(TextOf(Find("Front/FreeSpins/Heading")), "28");
  EXPECT_TRUE(Shows("Front/NeoSign"));
}

// Space does nothing while the popup opens, and then picks at random; left alone for a minute,
// the popup takes the third kind.
TEST_F(Slot44Test, SpaceWaitsForTheOpeningAndAMinuteAloneTakesTheThirdKind) {
  SpinToChoice();
  ScriptChoiceAnswer(3, 9);
  PressSpace();
  RunFor(2.5);
  EXPECT_TRUE(Popup<Slot44_FreespinsPopup>());
  RunFor(57);
  EXPECT_THAT(ChoicesSent(), IsEmpty());
  ASSERT_TRUE(RunUntil([this] { return m_model.mode.Get() == "freespin-9"; }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAreArray({StartsWith("request choice 3")}));
}

// A pick made just before the minute is up is the one sent, though the popup is still closing
// when the minute ends.
TEST_F(Slot44Test, APickJustBeforeTheMinuteIsKept) {
  SpinToChoice();
  ScriptChoiceAnswer(1, 28);
  RunFor(59.2);
  Popup<Slot44_FreespinsPopup>()->OnChoice(1);
  ASSERT_TRUE(RunUntil([this] { return m_model.mode.Get() != "normal"; }, 5));
  EXPECT_THAT(ChoicesSent(), ElementsAreArray({StartsWith("request choice 1")}));
  EXPECT_EQ(m_model.mode.Get(), "freespin-28");
}

TEST_F(Slot44Test, SpacePicksOnceTheOpeningIsOver) {
  SpinToChoice();
  ScriptChoiceAnswer(2, 14);
  RunFor(3.1);
  PressSpace();
  ASSERT_TRUE(RunUntil([this] { return !ChoicesSent().empty(); }, 5));
}

// An answer that brings no spin is the failure of the game, and not a spin asked for again.
TEST_F(Slot44Test, AChoiceAnsweredWithoutASpinFails) {
  SpinToChoice();
  m_handler.ScriptEmptyAnswer();
  m_handler.TakeLog();
  Popup<Slot44_FreespinsPopup>()->OnChoice(2);
  RunFor(3);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  ASSERT_GE(log.size(), 2u);
  EXPECT_THAT(log[0], StartsWith("request choice 2"));
  EXPECT_THAT(log[1], StartsWith("failure"));
}

// Coming back into a run shows its kind.
TEST_F(Slot44Test, ReentryRestoresTheKindOfTheRun) {
  Enter(44, R"("freegame": 1, "freeindx": 3, "freespin": 14, "freekind": 2)");
  EXPECT_EQ(m_model.mode.Get(), "freespin-14");
  EXPECT_TRUE(Shows("Front/FreeSpins/Mul2"));
  EXPECT_TRUE(Shows("Front/NeoSign"));
}

// A run whose kind is none of the three, or whose total came as a negative number, is not played
// in a mode without strips: the player is told, and the game goes no further until it is left.
class Slot44ReentryTest : public Slot44Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot44ReentryTest, ARunThatCannotBeResumedFailsTheVisit) {
  StartEntering(44, GetParam());
  RunFor(6);
  const std::vector<std::string> log = m_handler.TakeLog({"failure", "request"});
  EXPECT_THAT(log, testing::Contains(testing::HasSubstr("could not be resumed")));
  EXPECT_THAT(log, testing::Not(testing::Contains(StartsWith("request next"))));
  EXPECT_THAT(m_model.mode.Get(), testing::Not(StartsWith("freespin")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Slot44ReentryTest,
    testing::Values(R"("freegame": 1, "freeindx": 3, "freespin": 14)",
                    R"("freegame": 1, "freeindx": 3, "freespin": 14, "freekind": 0)",
                    R"("freegame": 1, "freeindx": 3, "freespin": 14, "freekind": 4)"));

// A choice whose popup cannot be made takes the error path instead of waiting for ever.
TEST_F(Slot44Test, AChoiceWhosePopupCannotBeMadeFails) {
  Enter(44);
  SpinTo(Board({2048, 1, 2048, 2, 2048}), R"("freegame": 2)");
  m_model.assetBundleName = "slot_without_popups";
  ASSERT_TRUE(RunUntil([this] { return !m_handler.TakeLog({"failure"}).empty(); }, 20));
  EXPECT_FALSE(TakeFaults().empty());
}

// Neither the bucks jackpot nor the run's result plays an animation: their frames stand still.
TEST_F(Slot44Test, TheResultPopupsStandStill) {
  Enter(44);
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot44_JackpotPopup>("JackpotPopup", 5, Coins{5000}, 30.0f)),
      testing::Each(""));
  for (const ResultButtons type :
       {ResultButtons::ShareAndCollect, ResultButtons::Collect, ResultButtons::OK}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot44_FreespinsResultPopup>(
                    "FreespinsResultPopup", Coins{500}, type, 30.0f)),
                testing::Each(""))
        << static_cast<int>(type);
  }
}

// The jackpot popup takes a tap from the start: a guest's OK closes it at once.
TEST_F(Slot44Test, TheJackpotPopupTakesATapFromTheStart) {
  Enter(44);
  const RoutineHandle showing = m_machine->StartRoutine(
      ShowPopup<Slot44_JackpotPopup>("JackpotPopup", 5, Coins{5000}, 30.0f));
  RunFor(0.1f);
  const auto popup = PopupManager::Instance().GetPopup<Slot44_JackpotPopup>();
  ASSERT_TRUE(popup);
  EXPECT_THAT(ShownButtons(popup->GetNode()), testing::ElementsAre("OK"));
  popup->GetNode().Find("Body/Panel/Buttons/OK")->GetInChildren<Button>()->Click();
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 0.2));
}

}  // namespace
}  // namespace lumora
