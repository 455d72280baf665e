#include "games/slot51/slot51.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot51/slot51_displays.h"
#include "games/slot51/slot51_popups.h"
#include "platform/scene/clock.h"
#include "platform/services/facebook.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using enum SymbolState;
using testing::Contains;
using testing::Each;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr int kPot = 4096;
constexpr int kGolden = Slot51::kGoldenBonus;
constexpr int kPaint = Slot51::kColourPlaceholder;

class Slot51Test : public GameTest {
 protected:
  static constexpr int kFiller = 8;

  // The top row as given, the others `kFiller`.
  static Cells Board(const Cells& topRow) {
    Cells board(15, kFiller);
    std::ranges::copy(topRow, board.begin());
    return board;
  }

  Node& Find(const std::string& path) const {
    const Ref<Node> node = m_machine->GetNode().Find(path);
    if (!node) throw Fault("no node " + path);
    return *node;
  }

  template <class T>
  static Ref<T> Popup() {
    return PopupManager::Instance().GetPopup<T>();
  }

  Slot51_MultiplyBox& Box() const { return *Find("Stage/MultiplyBox").Get<Slot51_MultiplyBox>(); }

  // The spin that starts a run, up to its choice.
  void SpinToChoice(const std::string& extras = "[0]") {
    Enter(51);
    SpinTo(Board({kPot, kPot, kPot, 1, 2}), R"("freegame": 2, "extras": )" + extras);
    ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot51_FreespinPopup>()); }, 20));
    RunFor(0.1);
  }
  void ScriptChoiceAnswer(int kind, int freeSpins, const std::string& extras) {
    m_handler.Script(fmt::format(R"("syms": [{}], "freegame": 1, "freekind": {}, "freespin": {},
                                    "freeindx": 1, "extras": {})",
                                 fmt::join(Board({}), ","), kind, freeSpins, extras));
  }
  void Choose(int colour) {
    Popup<Slot51_FreespinPopup>()
        ->GetNode()
        .Find(fmt::format("Body/Panel/Choices/Front/Colour{0}/Choice{0}", colour))
        ->Get<Button>()
        ->Click();
  }
  std::vector<std::string> Requests() { return m_handler.TakeLog({"request"}); }
  // An answer of a run that goes on, which the game asks for as soon as it is entered.
  void ScriptRunSpin(const Cells& board, const std::string& members) {
    m_handler.Script(
        fmt::format(R"("kind": 51, "bet": 10, "syms": [{}], {})", fmt::join(board, ","), members));
  }
};

// A pot lands lit only on reels that follow one with a pot, from the first on, and keeps its
// landing look once its reel rests; every other symbol shows as stopped.
TEST_F(Slot51Test, PotsLandLitOnAnUnbrokenRunOfReelsFromTheFirst) {
  Enter(51);
  const struct {
    Cells topRow;
    std::vector<int> lit;  // Cells, in the server's order.
  } cases[] = {
      {{kPot, kPot, 1, 2, 4}, {0, 1}},
      {{1, kPot, kPot, 2, 4}, {}},
      {{kPot, kPot, 1, kPot, 4}, {0, 1}},
      {{kGolden, kPot, kPot, 2, 4}, {0, 1, 2}},
  };
  for (const auto& each : cases) {
    SpinTo(Board(each.topRow));
    RunToState(SlotState::EndSpinState);
    EXPECT_THAT(CellsIn(APPEAR), ElementsAreArray(each.lit)) << testing::PrintToString(each.topRow);
    std::vector<int> others;
    for (int cell = 0; cell < 15; ++cell)
      if (!std::ranges::count(each.lit, cell)) others.push_back(cell);
    EXPECT_THAT(CellsIn(SPIN_STOP), ElementsAreArray(others));
    RunToState(SlotState::IdleState);
  }
}

TEST_F(Slot51Test, AGoldenPotLandsWithItsOwnSound) {
  Enter(51);
  bool golden = false;
  bool plain = false;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int, Reel&) {
    golden = golden || IsPlaying("appearGoldenBonus");
    plain = plain || IsPlaying("appearBonus");
  });
  SpinTo(Board({kGolden, 1, 2, 4, 8}));
  RunToState(SlotState::IdleState);
  EXPECT_TRUE(golden);
  EXPECT_FALSE(plain);
}

// The pots that start a run pay off the lines; they are still shown as the spin's win before the
// run is announced.
TEST_F(Slot51Test, TheStartShowsItsPotsAsItsWin) {
  Enter(51);
  SpinTo(Board({kPot, kPot, kPot, 1, 2}),
         R"("freegame": 2, "extras": [0], "pays": [{"line": -1, "pay": 50, "pos": 7}])");
  RunToState(SlotState::ResultState);
  RunFor(0.1);
  EXPECT_THAT(CellsIn(HIT), ElementsAreArray({0, 1, 2}));
  EXPECT_FALSE(IsPlaying("freegameAlarm"));
}

// The paint pot takes the colour of the run's kind, on the result's rows too; outside a run it
// stays itself, and a question mark always turns into a low symbol.
class Slot51PaintTest : public Slot51Test,
                        public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Slot51PaintTest, ThePaintPotTakesTheColourOfTheRun) {
  const auto [kind, colour] = GetParam();
  const Cells board = Board({kPaint, Slot51::kMysteryPlaceholder, kPaint, 1, 2});
  const std::string run = fmt::format(R"("freegame": 1, "freekind": {}, "freespin": 10)", kind);
  if (kind == 0) {
    Enter(51);
    SpinTo(board);
  } else {
    // A run that goes on spins by itself as soon as the game is entered.
    ScriptRunSpin(board, run + R"(, "freeindx": 3)");
    Enter(51, run + R"(, "freeindx": 2)");
  }
  RunToState(SlotState::ResultState);
  const Cells shown = ShownIds();
  EXPECT_EQ(shown[0], colour);
  EXPECT_EQ(shown[2], colour);
  EXPECT_THAT(Slot51::kMysteryIds, Contains(shown[1]));
}

// Kind 0 is no run.
INSTANTIATE_TEST_SUITE_P(Kinds, Slot51PaintTest,
                         testing::Values(std::pair{0, kPaint}, std::pair{1, 262144},
                                         std::pair{2, 131072}, std::pair{3, 65536},
                                         std::pair{4, 32768}));

class Slot51SurplusTest : public Slot51Test, public testing::WithParamInterface<int> {};

TEST_P(Slot51SurplusTest, TheAnswerToTheChoiceIsTheFirstSpinAndItsSurplusIsAnnounced) {
  const int freeSpins = GetParam();
  SpinToChoice();
  m_handler.TakeLog();
  ScriptChoiceAnswer(3, freeSpins, "[0, 40, 15, 10, 0, 10]");
  Choose(3);
  EXPECT_THAT(Requests(), ElementsAreArray({StartsWith("request choice 3")}));
  // The counter starts from the answer's "freeindx" less one, of the choice's count.
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot51_FreespinPopup>(); }, 20));
  EXPECT_THAT(m_handler.TakeLog({"counter"}), Contains("counter 0/10"));
  RunToState(SlotState::ResultState);
  EXPECT_THAT(Requests(), IsEmpty()) << "the first free spin asks for nothing";
  EXPECT_EQ(m_model.freeSpins.Get(), freeSpins);
  const bool announced = RunUntil([] { return bool(Popup<Slot51_FreespinExtraPopup>()); }, 10);
  EXPECT_EQ(announced, freeSpins > 10);
  if (announced) {
    // The counter already has them as their popup tells of them.
    EXPECT_THAT(m_handler.TakeLog({"counter"}), Contains(EndsWith(fmt::format("/{}", freeSpins))));
    RunFor(0.1);
    EXPECT_EQ(Popup<Slot51_FreespinExtraPopup>()
                  ->GetNode()
                  .Find("Body/Panel/Extra/Count")
                  ->Get<Text>()
                  ->GetText(),
              std::to_string(freeSpins - 10));
  }
  EXPECT_EQ(Box().SetSize(), 3);
}

INSTANTIATE_TEST_SUITE_P(Counts, Slot51SurplusTest, testing::Values(13, 10));

// Without a golden pot the reveal is only the mystery's: 1.5 s, and 1.7 s to look at it, before
// the choices make way for the intro of 0.5 + 2.34 s.
TEST_F(Slot51Test, TheFirstFreeSpinLandsOnlyOnceTheChoiceHasClosed) {
  SpinToChoice();
  ScriptChoiceAnswer(1, 20, "[0, 5, 3, 2, 0, 20]");
  Choose(1);
  const double answered = Clock::Time() + ScriptedHandler::kLatency;
  ASSERT_TRUE(RunUntil([this] { return m_machine->reelController()->delaySpinStop; }, 20));
  EXPECT_NEAR(Clock::Time() - answered, 1.5 + 1.7, 0.05);
  EXPECT_TRUE(Popup<Slot51_FreespinPopup>());
  ASSERT_TRUE(RunUntil([this] { return m_machine->reelController()->IsSpin(); }, 5));
  RunFor(1);
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot51_FreespinPopup>(); }, 5));
  EXPECT_NEAR(Clock::Time() - answered, 1.5 + 1.7 + 0.5 + 2.34, 0.05);
  EXPECT_FALSE(m_machine->reelController()->delaySpinStop);
  ASSERT_TRUE(RunUntil([this] { return !m_machine->reelController()->IsSpin(); }, 5));
}

// A choice left open when the player went is offered again on coming back, golden if its pot was,
// and its answer is the run's first spin, counted as such.
TEST_F(Slot51Test, AChoiceLeftOpenIsOfferedAgainOnComingBack) {
  Enter(51, R"("freegame": 2, "extras": [1])");
  ASSERT_TRUE(RunUntil([] { return bool(Popup<Slot51_FreespinPopup>()); }, 5));
  RunFor(0.1);
  const Ref<Node> panel = Popup<Slot51_FreespinPopup>()->GetNode().Find("Body/Panel");
  EXPECT_TRUE(panel->Find("GoldenRibbon")->IsActiveSelf());
  EXPECT_FALSE(panel->Find("Ribbon")->IsActiveSelf());
  m_handler.TakeLog();
  ScriptChoiceAnswer(1, 25, "[1, 5, 3, 2, 5, 25]");
  Choose(1);
  EXPECT_THAT(Requests(), ElementsAreArray({StartsWith("request choice 1")}));
  // The spin has started under the popup, and is counted as the first.
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot51_FreespinPopup>(); }, 20));
  const std::vector<std::string> log = m_handler.TakeLog({"request", "counter"});
  EXPECT_THAT(log, Contains("counter 1/25"));
  RunToState(SlotState::ResultState);
  EXPECT_THAT(log, Each(Not(StartsWith("request")))) << "the first free spin asks for nothing";
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(Box().SetSize(), 3);
}

// Under the pointer a colour swells, until one has been picked.
TEST_F(Slot51Test, AColourSwellsUnderThePointerUntilOneIsPicked) {
  SpinToChoice();
  Node& yellow =
      *Popup<Slot51_FreespinPopup>()->GetNode().Find("Body/Panel/Choices/Front/Colour2/Choice2");
  Slot51_ChoiceBtn& look = *yellow.Get<Slot51_ChoiceBtn>();
  look.OnPointerEnter({});
  RunFor(0.2);
  EXPECT_FLOAT_EQ(yellow.LocalScale().x, 1.1f);
  look.OnPointerExit({});
  EXPECT_FLOAT_EQ(yellow.LocalScale().x, 1);
  ScriptChoiceAnswer(1, 20, "[0, 5, 3, 2, 0, 20]");
  Choose(1);
  look.OnPointerEnter({});
  RunFor(0.2);
  EXPECT_FLOAT_EQ(yellow.LocalScale().x, 1);
}

// Left alone for the choice's 30 s, the popup picks green as a tap on it would.
TEST_F(Slot51Test, ThirtySecondsAlonePickGreen) {
  SpinToChoice();
  m_handler.TakeLog();
  ScriptChoiceAnswer(1, 20, "[0, 5, 3, 2, 0, 20]");
  RunFor(29.5);
  EXPECT_THAT(Requests(), IsEmpty());
  RunFor(1);
  EXPECT_THAT(Requests(), ElementsAreArray({StartsWith("request choice 1")}));
  EXPECT_EQ(Popup<Slot51_FreespinPopup>()->choiceIdx(), 1);
  EXPECT_TRUE(Popup<Slot51_FreespinPopup>()
                  ->GetNode()
                  .Find("Body/Panel/Choices/Front/Colour1/Choice1/Motion")
                  ->IsActiveSelf())
      << "green plays its pick";
}

// Neither the spins added nor the run's result plays an animation: their frames stand still while
// the result rises into place.
TEST_F(Slot51Test, TheExtraAndResultPopupsStandStill) {
  Enter(51);
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot51_FreespinExtraPopup>(
                  *m_machine, Slot51::SLOT_FREESPIN_EXTRA_POPUP_ID,
                  [](Slot51_FreespinExtraPopup& popup) { popup.Reset(5, 30); })),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot51_FreespinResultPopup>(
                  *m_machine, Slot51::SLOT_FREESPIN_RESULT_POPUP_ID,
                  [](Slot51_FreespinResultPopup& popup) { popup.Reset(500, 300, 30); })),
              testing::Each(""));
}

// The run's result offers sharing to a player signed in who won the bet or more, and OK
// otherwise; a close button beside them always takes the win without sharing it.
TEST_F(Slot51Test, TheRunsResultOffersCloseBesideShareOrOK) {
  Enter(51);
  const auto shownButtons = [this](Coins coins) {
    const RoutineHandle showing =
        m_machine->StartRoutine(ShowNewPopupWith<Slot51_FreespinResultPopup>(
            *m_machine, Slot51::SLOT_FREESPIN_RESULT_POPUP_ID,
            [coins](Slot51_FreespinResultPopup& popup) { popup.Reset(coins, 300, 30); }));
    RunFor(2);
    const Ref<Node> panel = Popup<Slot51_FreespinResultPopup>()->GetNode().Find("Body/Panel");
    std::set<std::string> shown;
    for (const char* name : {"Close", "Buttons/Share", "Buttons/Collect", "Buttons/OK"}) {
      const Ref<Node> button = panel->Find(name);
      if (button && button->IsActiveInScene()) shown.insert(button->Name());
    }
    panel->Find("Close")->Get<Button>()->Click();
    EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 2));
    return shown;
  };
  using Names = std::set<std::string>;
  EXPECT_EQ(shownButtons(500), (Names{"Close", "OK"})) << "a guest";
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_EQ(shownButtons(500), (Names{"Close", "Share"}));
  EXPECT_EQ(shownButtons(300), (Names{"Close", "Share"})) << "the bet itself";
  EXPECT_EQ(shownButtons(299), (Names{"Close", "OK"}));
}

// An answer without a spin, or one without the six values of the choice or with one that no count
// or multiplier can be, leaves the game, whose run waits for the next visit; nothing is revealed
// and no spin starts.
class Slot51UnreadableTest : public Slot51Test, public testing::WithParamInterface<const char*> {};

TEST_P(Slot51UnreadableTest, AnAnswerThatCannotBeReadLeavesTheGame) {
  const std::string extras = GetParam();
  SpinToChoice();
  m_handler.TakeLog();
  if (extras.empty()) {
    m_handler.ScriptEmptyAnswer();
  } else {
    ScriptChoiceAnswer(3, 10, extras);
  }
  Choose(3);
  RunFor(8);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), ElementsAreArray({StartsWith("failure")}));
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
}

// No spin at all; five of the six values; a count below 0 or beyond any int; a golden pot's spins
// beyond the count after the choice; a multiplier below 0.
INSTANTIATE_TEST_SUITE_P(Answers, Slot51UnreadableTest,
                         testing::Values("", "[0, 40, 15, 10, 0]", "[0, 40, 15, 10, 0, -10]",
                                         "[0, 40, 15, 10, 0, 4294967306]",
                                         "[1, 40, 15, 10, 12, 10]", "[0, 40, -15, 10, 0, 10]"));

struct Strikes {
  const char* extras;
  std::vector<std::string> boxes;
  int set;
};

class Slot51GoldenTest : public Slot51Test, public testing::WithParamInterface<Strikes> {};

TEST_P(Slot51GoldenTest, AGoldenChoiceStrikesTheMultipliersThatTheAnswerLeavesOut) {
  const Strikes& each = GetParam();
  SpinToChoice("[1]");
  ScriptChoiceAnswer(3, 15, each.extras);
  Choose(3);
  const Ref<Slot51_FreespinPopup> popup = Popup<Slot51_FreespinPopup>();
  RunFor(1.5 + 1.5 + 3.1 + 1.5 + 0.5);
  const std::string card = "Body/Panel/Choices/Front/Colour3/Choice3/";
  std::vector<std::string> shown;
  for (int box = 1; box <= 3; ++box) {
    shown.push_back(popup->GetNode()
                        .Find(card + fmt::format("Boxes/Box{}/Label", box))
                        ->Get<Text>()
                        ->GetText());
  }
  EXPECT_THAT(shown, ElementsAreArray(each.boxes));
  EXPECT_EQ(popup->GetNode().Find(card + "Count")->Get<Text>()->GetText(), "15");
  ASSERT_TRUE(RunUntil([] { return !Popup<Slot51_FreespinPopup>(); }, 20));
  EXPECT_EQ(Box().SetSize(), each.set);
}

INSTANTIATE_TEST_SUITE_P(Answers, Slot51GoldenTest,
                         testing::Values(Strikes{"[1, 40, 0, 0, 5, 15]", {"40x", "", ""}, 1},
                                         Strikes{
                                             "[1, 40, 15, 10, 5, 15]", {"40x", "15x", "10x"}, 3},
                                         Strikes{"[1, 40, 0, 10, 5, 15]", {"40x", "", "10x"}, 2}));

struct Mystery {
  const char* extras;
  std::vector<std::string> boxes;
};

class Slot51VioletTest : public Slot51Test, public testing::WithParamInterface<Mystery> {};

TEST_P(Slot51VioletTest, VioletRevealsTheSetOfItsTopMultiplier) {
  const Mystery& each = GetParam();
  SpinToChoice();
  ScriptChoiceAnswer(4, 15, each.extras);
  Choose(4);
  const Ref<Slot51_FreespinPopup> popup = Popup<Slot51_FreespinPopup>();
  RunFor(1.6);
  const std::string card = "Body/Panel/Choices/Front/Colour4/Choice4/";
  std::vector<std::string> shown;
  for (int box = 1; box <= 3; ++box) {
    const Ref<Node> label = popup->GetNode().Find(card + fmt::format("Boxes/Box{}/Label", box));
    EXPECT_TRUE(label->IsActiveSelf());
    shown.push_back(label->Get<Text>()->GetText());
  }
  EXPECT_THAT(shown, ElementsAreArray(each.boxes));
  EXPECT_EQ(popup->GetNode().Find(card + "Count")->Get<Text>()->GetText(), "15");
  EXPECT_FALSE(popup->GetNode().Find(card + "Mystery")->IsActiveSelf());
}

// Another top multiplier leaves the template's texts, which are empty.
INSTANTIATE_TEST_SUITE_P(Answers, Slot51VioletTest,
                         testing::Values(Mystery{"[0, 10, 8, 5, 0, 15]", {"10x", "8x", "5x"}},
                                         Mystery{"[0, 40, 15, 10, 0, 15]", {"40x", "15x", "10x"}},
                                         Mystery{"[0, 7, 3, 2, 0, 15]", {"", "", ""}}));

TEST_F(Slot51Test, APayingFreeSpinLightsTheBoxOfItsMultiplier) {
  const struct {
    const char* pays;
    int lit;  // The box picked; 0 for none.
  } cases[] = {
      {R"([{"line": 0, "pay": 30, "mul": 3}, {"line": 1, "pay": 50, "mul": 5}])", 3},
      {R"([{"line": 0, "pay": 50, "mul": 5}])", 5},
      {R"([{"line": 0, "pay": 20, "mul": 7}])", 2},
      {R"([{"line": 0, "pay": 20, "mul": 1}])", 0},
  };
  int index = 4;
  for (const auto& each : cases) {
    ScriptRunSpin(Board({}), fmt::format(R"("freegame": 1, "freekind": 1, "freespin": 10,
                                            "freeindx": {}, "extras": [0, 5, 3, 2], "pays": {})",
                                         index++, each.pays));
  }
  Enter(51,
        R"("freegame": 1, "freekind": 1, "freespin": 10, "freeindx": 3, "extras": [0, 5, 3, 2])");
  EXPECT_EQ(Box().SetSize(), 3);
  // Free spins follow each other by themselves: each result is watched until it ends.
  std::vector<int> lit;
  SlotState last = m_machine->GetCurrentState();
  ASSERT_TRUE(RunUntil(
      [&] {
        const SlotState now = m_machine->GetCurrentState();
        if (now == SlotState::ResultState && last != now) lit.push_back(0);
        // The pick ends with its effect over the box of the multiplier.
        Node& motion = Find("Stage/MultiplyBox/Motion");
        for (const int multiplier : {5, 3, 2}) {
          if (!lit.empty() && motion.IsActiveSelf() &&
              Find(fmt::format("Stage/MultiplyBox/Box{}", multiplier)).LocalPosition().x ==
                  motion.LocalPosition().x)
            lit.back() = multiplier;
        }
        last = now;
        return std::ssize(lit) == std::ssize(cases) && now == SlotState::EndResultState;
      },
      60));
  std::vector<int> expected;
  for (const auto& each : cases) expected.push_back(each.lit);
  EXPECT_THAT(lit, ElementsAreArray(expected));
}

struct Boxes {
  const char* extras;
  std::vector<std::pair<int, float>> boxes;  // Multiplier and place.
};

class Slot51ReentryTest : public Slot51Test, public testing::WithParamInterface<Boxes> {};

TEST_P(Slot51ReentryTest, TheBoxesOfARunComeBackOnEntering) {
  const Boxes& each = GetParam();
  Enter(51, fmt::format(R"("freegame": 1, "freekind": 3, "freespin": 10, "freeindx": 3,
                           "extras": {})",
                        each.extras));
  EXPECT_EQ(Box().SetSize(), std::ssize(each.boxes));
  for (const auto& [multiplier, x] : each.boxes) {
    Node& back = Find(fmt::format("Stage/MultiplyBox/Box{}", multiplier));
    EXPECT_TRUE(back.IsActiveSelf());
    EXPECT_FLOAT_EQ(back.LocalPosition().x, x);
    EXPECT_FLOAT_EQ(back.LocalPosition().y, 0.032f);
  }
  EXPECT_FALSE(Find("Front/Logo").IsActiveSelf()) << "the boxes stand in the title's place";
}

INSTANTIATE_TEST_SUITE_P(
    Extras, Slot51ReentryTest,
    testing::Values(Boxes{"[0, 5, 3, 2, 0, 20]", {{5, -1.2f}, {3, 0}, {2, 1.2f}}},
                    Boxes{"[0, 40, 0, 10]", {{40, -0.8f}, {10, 0.8f}}},
                    Boxes{"[0, 40, 0, 0]", {{40, 0}}},
                    Boxes{"[0, 10, 8]", {{10, -0.8f}, {8, 0.8f}}}, Boxes{"[0, 15]", {{15, 0}}},
                    Boxes{"[1]", {}},
                    // Beyond any int: no multiplier, and no box.
                    Boxes{"[0, 40, 4294967306, 10]", {{40, -0.8f}, {10, 0.8f}}}));

TEST_F(Slot51Test, ThePickRunsOverTheBoxesAndEndsOnTheChosenOne) {
  Enter(51);
  const struct {
    std::vector<int> set;
    int index;
    int steps;
  } cases[] = {
      {{5, 3, 2}, 1, 8}, {{5, 3, 2}, 0, 7}, {{40, 10}, 1, 6}, {{40, 10}, 2, 6}, {{15}, 0, 1},
  };
  for (const auto& each : cases) {
    Slot51_MultiplyBox& box = Box();
    box.SetMultiplys(each.set[0], each.set.size() > 1 ? each.set[1] : 0,
                     each.set.size() > 2 ? each.set[2] : 0);
    std::vector<int> lit;
    int showing = 0;
    const RoutineHandle pick = box.StartRoutine(box.PickMultiply(each.index));
    const double start = Clock::Time();
    ASSERT_TRUE(RunUntil([&] {
      int now = 0;
      for (const int multiplier : each.set) {
        if (Find(fmt::format("Stage/MultiplyBox/Box{}/Lit", multiplier)).IsActiveSelf())
          now = multiplier;
      }
      if (now != 0 && now != showing) lit.push_back(now);
      showing = now;
      return !pick.IsRunning();
    }));
    // Each step lights the next box for 0.18 s; the last one, on the chosen box, goes out at once
    // and its effect takes over there.
    std::vector<int> expected;
    for (int step = 0; step + 1 < each.steps; ++step)
      expected.push_back(each.set[step % each.set.size()]);
    EXPECT_THAT(lit, ElementsAreArray(expected)) << each.index;
    const int chosen = each.set[std::min<int>(each.index, each.set.size() - 1)];
    Node& motion = Find("Stage/MultiplyBox/Motion");
    EXPECT_TRUE(motion.IsActiveSelf());
    EXPECT_FLOAT_EQ(motion.LocalPosition().x,
                    Find(fmt::format("Stage/MultiplyBox/Box{}", chosen)).LocalPosition().x);
    EXPECT_NEAR(Clock::Time() - start, 0.18 * (each.steps - 1) + 0.5, 0.05) << each.index;
    box.OnSpin();
    EXPECT_FALSE(motion.IsActiveSelf());
  }
}

TEST_F(Slot51Test, TheMultipliersHaveTheirBoxes) {
  const std::pair<int, int> cases[] = {{2, 0},  {3, 1},  {5, 2},  {8, 3},  {10, 4},
                                       {15, 5}, {40, 6}, {0, -1}, {4, -1}, {100, -1}};
  for (const auto& [multiplier, index] : cases)
    EXPECT_EQ(Slot51_MultiplyBox::GetIdx(multiplier), index) << multiplier;
}

}  // namespace
}  // namespace lumora
