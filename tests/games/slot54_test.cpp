#include "games/slot54/slot54.h"

#include <set>
#include <string>
#include <vector>

#include "framework/popups/popup_manager.h"
#include "games/slot54/slot54_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/tweens/tweens.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAreArray;

constexpr int S = 2048;  // An orb, the scatter.
constexpr int F = 4096;  // What an orb turns into in free spins.
constexpr int W = 1024;
constexpr int C = 1025;  // A double wild of feature 3.

// A run of free spins under way, three of eight played.
constexpr char kRunUnderWay[] = R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)";

class Slot54Test : public GameTest {
 protected:
  Slot54& Game() const { return static_cast<Slot54&>(*m_machine); }
  Ref<Node> Find(const std::string& path) const { return m_machine->GetNode().Find(path); }
  bool BallShown(int ball) const {
    return Find("Stage/Board/Balls/Ball" + std::to_string(ball))->IsActiveSelf();
  }
  std::string HeadAnimation() const {
    const auto playing = Find("Front/Pumpkin/Head")->Get<Skeleton>()->Current();
    return playing ? playing->Name() : "";
  }
  int AccStartCount() const { return m_model.reelAccEffectInfoList()[0].accStartCount; }
  // The next answer of a run that is resumed as the game is entered.
  void ScriptNextFreeSpin(const Cells& board, const std::string& members) {
    std::string syms;
    for (const int id : board) syms += (syms.empty() ? "" : ",") + std::to_string(id);
    m_handler.Script(R"("kind": 54, "bet": 10, "syms": [)" + syms + "], " + members);
  }
  bool RunToIdle() {
    return RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 60);
  }
  template <typename T>
  static Ref<T> Showing() {
    return PopupManager::Instance().GetPopup<T>();
  }
  template <typename T>
  [[nodiscard]] bool RunUntilShowing(double limit = 60) {
    return RunUntil([] { return bool(Showing<T>()); }, limit);
  }
};

TEST(Slot54Rules, GaugeLevelsAndChangeLooks) {
  const std::vector<std::pair<int64_t, int>> levels = {
      {-5, 0},  {0, 0},    {1, 1},    {285, 1},  {286, 2},  {570, 2},  {571, 3},
      {855, 3}, {1140, 4}, {1425, 5}, {1710, 6}, {1711, 7}, {99999, 7}};
  for (const auto& [gauge, level] : levels) {
    EXPECT_EQ(Slot54::PumpkinLevelOf(gauge), level) << gauge;
  }
  const std::vector<std::pair<int, int>> looks = {{16, 0}, {32, 1},  {64, 2},  {128, 3},
                                                  {W, 4},  {256, 5}, {512, 0}, {S, 0}};
  for (const auto& [target, look] : looks) EXPECT_EQ(Slot54::ChangeLookOf(target), look) << target;
}

// Orbs on the middle reels shoot their reel's ball into the head; those on the outer reels none.
// Once the last ball is in, the head rises to the gauge's level and rests there.
TEST_F(Slot54Test, OrbsOfTheMiddleReelsChargeTheHead) {
  Enter(54);
  SpinTo({1, S, 1, 2, S, 1, 2, 4, 8, 16, 2, 4, 8, S, 1}, R"("extras": [0, 700])");
  ASSERT_TRUE(RunUntil([&] { return Game().scatterCount() == 2; }));
  EXPECT_TRUE(BallShown(1));
  EXPECT_FALSE(BallShown(2));
  EXPECT_TRUE(BallShown(3));
  EXPECT_EQ(HeadAnimation(), "idle_00");
  // Mid-flight the first ball is on its way up from its orb.
  RunFor(0.5f);
  const Vec3 head = Find("Front/Pumpkin/Head")->WorldPosition();
  const Vec3 ball = Find("Stage/Board/Balls/Ball1")->WorldPosition();
  const Vec3 orb = m_machine->reelController()->GetReel(1).GetSymbol(2).GetNode().WorldPosition();
  EXPECT_LT(glm::distance(Vec2(ball), Vec2(head)), glm::distance(Vec2(orb), Vec2(head)));

  ASSERT_TRUE(RunUntil([&] { return HeadAnimation() == "up_03"; }));
  EXPECT_FALSE(BallShown(1));
  EXPECT_EQ(Game().gauge(), 700);
  ASSERT_TRUE(RunUntil([&] { return HeadAnimation() == "idle_03"; }));
}

// Two orbs on one reel send its ball twice; the gauge waits for the second.
TEST_F(Slot54Test, TwoOrbsOnAReelUseItsBallTwice) {
  Enter(54);
  SpinTo({1, 2, S, 4, 8, 1, 2, S, 8, 16, 2, 4, 8, 16, 1}, R"("extras": [0, 1711])");
  ASSERT_TRUE(RunUntil([&] { return Game().lightningCount() == 2; }));
  EXPECT_EQ(Game().scatterCount(), 2);
  EXPECT_TRUE(BallShown(2));
  ASSERT_TRUE(RunUntil([&] { return HeadAnimation() == "up_07"; }));
}

// Feature 1 turns the marked cells into the first marked value's symbol, one ball after another;
// the head is back to empty after it.
TEST_F(Slot54Test, MarkedCellsTurnIntoTheSymbolNamed) {
  Enter(54);
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(board, R"("extras": [1, 0, 0, 128, 0, 0, 0, 0, 0, 128, 0, 128, 0, 0, 128, 0, 0])");
  ASSERT_TRUE(RunUntil([&] { return Game().featureType() == 1; }));
  EXPECT_EQ(Game().convertTarget(), 128);
  ASSERT_TRUE(RunUntil([&] { return HeadAnimation() == "idle_07"; }, 10));
  ASSERT_TRUE(RunToIdle());
  Cells changed = board;
  for (const int cell : {1, 7, 9, 12}) changed[cell] = 128;
  EXPECT_THAT(ShownIds(), ElementsAreArray(changed));
  EXPECT_EQ(HeadAnimation(), "idle_00");
  EXPECT_FALSE(BallShown(1) || BallShown(2) || BallShown(3));
}

// Feature 2 lays wilds; feature 1 with no cell marked changes nothing; another feature shows no
// popup and changes nothing.
TEST_F(Slot54Test, WildsOrNothing) {
  Enter(54);
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(board, R"("extras": [2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3])");
  ASSERT_TRUE(RunToIdle());
  Cells changed = board;
  changed[0] = W;
  changed[14] = W;
  EXPECT_THAT(ShownIds(), ElementsAreArray(changed));

  for (const std::string extras : {"[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
                                   "[4, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]"}) {
    SpinTo(board, R"("extras": )" + extras);
    ASSERT_TRUE(RunToIdle());
    EXPECT_THAT(ShownIds(), ElementsAreArray(board)) << extras;
  }
}

// The feature's popup ends on what the cells become: the symbol named, none for an id without a
// picture, or the scatter that feature 3 looks for outside a run.
TEST_F(Slot54Test, TheFeaturePopupShowsWhatTheCellsBecome) {
  struct Case {
    std::string extras;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const std::vector<Case> cases = {
      {"[1, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
       {"BonusFeature1", "BonusFeature1/IMG1", "BonusFeature1/IMG2",
        "BonusFeature1/BonusFeature1_Symbol_128"},
       {"BonusFeature1/IMG3", "BonusFeature1/BonusFeature1_Symbol_64", "BonusFeature2",
        "BonusFeature3"}},
      {"[1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
       {"BonusFeature1/IMG1", "BonusFeature1/IMG2"},
       {"BonusFeature1/IMG3", "BonusFeature1/BonusFeature1_Symbol_16",
        "BonusFeature1/BonusFeature1_Symbol_128"}},
      {"[2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
       {"BonusFeature2", "BonusFeature2/IMG1", "BonusFeature2/IMG2", "BonusFeature2/IMG3"},
       {"BonusFeature1", "BonusFeature3"}},
      {"[3, 0]",
       {"BonusFeature3", "BonusFeature3/Scatter", "BonusFeature3/IMG2", "BonusFeature3/IMG3"},
       {"BonusFeature3/IMG1", "BonusFeature3/ScatterWild", "BonusFeature1"}},
  };
  Enter(54);
  for (const Case& each : cases) {
    SpinTo({1, S, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, R"("extras": )" + each.extras);
    ASSERT_TRUE(RunUntilShowing<Slot54_RandomFeaturePopup>(10)) << each.extras;
    RunFor(1);  // Its pictures are up by 0.6 s and held until 2.6 s.
    const Node& panel = *Showing<Slot54_RandomFeaturePopup>()->GetNode().Find("Body/Panel");
    for (const std::string& name : each.shown) {
      EXPECT_TRUE(panel.Find(name)->IsActiveSelf()) << each.extras << " " << name;
    }
    for (const std::string& name : each.hidden) {
      EXPECT_FALSE(panel.Find(name)->IsActiveSelf()) << each.extras << " " << name;
    }
    ASSERT_TRUE(RunToIdle());
  }
}

// Feature 3: the middle reels with an orb become double wilds, and so does one with a wild in the
// multiplier step; the win box and the instant win show the win doubled.
TEST_F(Slot54Test, ThunderReelsDoubleTheWin) {
  Enter(54);
  const Cells board = {8, 8, S, 4, 1, 1, 2, 1, W, 2, 2, 4, 4, 1, 8};
  SpinTo(board, R"("extras": [3, 0], "pays": [{"line": 1, "pos": 992, "pay": 40, "ori": 20}])");
  ASSERT_TRUE(RunUntil([&] { return Game().featureType() == 3; }));
  EXPECT_EQ(Game().convertTarget(), S);
  ASSERT_TRUE(RunToIdle());
  EXPECT_THAT(ShownIds(), ElementsAreArray({8, 8, C, C, 1, 1, 2, C, C, 2, 2, 4, C, C, 8}));
  const std::vector<std::string> wins = m_handler.TakeLog({"win"});
  ASSERT_FALSE(wins.empty());
  EXPECT_EQ(wins.back().substr(0, 6), "win 40");
}

// With a jackpot in the same spin only the line win is doubled: the win box never shows more than
// the spin pays, and ends on what it pays.
TEST_F(Slot54Test, ThunderReelsLeaveAJackpotUndoubled) {
  Enter(54);
  const Cells board = {8, 8, S, 4, 1, 1, 2, 1, W, 2, 2, 4, 4, 1, 8};
  SpinTo(board, R"("extras": [3, 0], "jackpot": 1, "progs": [5000],
                   "pays": [{"line": 1, "pos": 992, "pay": 40, "ori": 20},
                            {"line": -2, "pay": 5000, "ori": 5000}])");
  std::vector<std::string> wins;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const std::string& line : m_handler.TakeLog({"win"})) wins.push_back(line);
        return m_machine->GetCurrentState() == SlotState::IdleState;
      },
      120));
  ASSERT_FALSE(wins.empty());
  for (const std::string& line : wins) {
    EXPECT_LE(std::stoull(line.substr(4)), 5040u) << line;
  }
  EXPECT_EQ(std::stoull(wins.back().substr(4)), 5040u);
}

// After feature 3 a jackpot opens no popup of its own, neither the coin-up nor the jackpot's: its
// popup is the big win's place, which feature 3 gives to the doubled win.
TEST_F(Slot54Test, AfterThunderReelsAJackpotOpensNoPopup) {
  Enter(54);
  const Cells board = {8, 8, S, 4, 1, 1, 2, 1, W, 2, 2, 4, 4, 1, 8};
  SpinTo(board, R"("extras": [3, 0], "jackpot": 1, "progn": 1, "progs": [5000],
                   "pays": [{"line": 1, "pos": 992, "pay": 40, "ori": 20},
                            {"line": -2, "pay": 5000, "ori": 5000}])");
  std::set<std::string> shown;
  ASSERT_TRUE(RunUntil(
      [&] {
        PopupManager& popups = PopupManager::Instance();
        for (int i = 0; i < popups.Count(); ++i) {
          const Ref<Popup> popup = popups.GetPopup(i);
          if (!popup.As<Slot54_RandomFeaturePopup>()) shown.insert(popup->GetNode().Name());
        }
        return m_machine->GetCurrentState() == SlotState::IdleState;
      },
      60));
  EXPECT_THAT(shown, testing::IsEmpty());
}

// In a run an orb turns wild as it lands, silently and without charging the head. Feature 3 then
// finds the wild it became, and only this spin's share of the run's total is doubled.
TEST_F(Slot54Test, InFreeSpinsOrbsTurnWildAndThunderFindsThem) {
  ScriptNextFreeSpin({1, 2, S, 8, 16, 2, 4, 1, 16, 1, 4, 8, 2, 1, 2},
                     R"("extras": [3, 0], "freegame": 1, "freespin": 8, "freeindx": 4,
                        "totwin": 290, "pays": [{"line": 1, "pos": 992, "pay": 40, "ori": 20}])");
  Enter(54, kRunUnderWay);
  // Back in the run: the head is full and the anticipation waits for five.
  EXPECT_EQ(AccStartCount(), 5);
  EXPECT_EQ(HeadAnimation(), "idle_07");
  ASSERT_TRUE(RunUntil([&] { return Game().featureType() == 3; }));
  EXPECT_EQ(Game().convertTarget(), F);
  EXPECT_FALSE(IsPlaying("sfxScatterSymbol"));
  ASSERT_TRUE(RunUntilShowing<Slot54_RandomFeaturePopup>(5));
  RunFor(1);
  const Node& panel = *Showing<Slot54_RandomFeaturePopup>()->GetNode().Find("Body/Panel");
  EXPECT_TRUE(panel.Find("BonusFeature3/ScatterWild")->IsActiveSelf());
  EXPECT_FALSE(panel.Find("BonusFeature3/Scatter")->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return ShownIds()[2] == C && ShownIds()[12] == C; }, 20));
  EXPECT_EQ(ShownIds()[7], C);
  std::vector<std::string> wins;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& line : m_handler.TakeLog({"win"})) wins.push_back(line);
    return m_machine->GetCurrentState() == SlotState::EndResultState;
  }));
  // The hit step shows the run's total with this spin's win before the doubling, 270; the
  // doubling brings it to the run's total, not to twice the whole, 540.
  EXPECT_THAT(wins, testing::Contains(testing::StartsWith("win 270")));
  EXPECT_THAT(wins, testing::Contains(testing::StartsWith("win 290")));
  EXPECT_THAT(wins, testing::Not(testing::Contains(testing::StartsWith("win 540"))));
}

// Feature 3 goes through every middle reel with an orb, though the first change already sets the
// target to the double wild it lays.
TEST_F(Slot54Test, ThunderFindsTheOrbsOfEveryMiddleReel) {
  Enter(54);
  const Cells board = {1, S, 2, 4, 8, 2, 4, 8, 16, 1, 4, 8, 16, S, 2};
  SpinTo(board, R"("extras": [3, 0])");
  ASSERT_TRUE(RunToIdle());
  EXPECT_THAT(ShownIds(), ElementsAreArray({1, C, 2, C, 8, 2, C, 8, C, 1, 4, C, 16, C, 2}));
}

// Without feature 3 a free spin's win shows no instant win, but the win box still goes on to the
// run's total.
TEST_F(Slot54Test, AFreeSpinsLineWinCountsTheRunOn) {
  ScriptNextFreeSpin({1, 2, 4, 8, 16, 8, 8, 8, 8, 8, 2, 4, 1, 2, 4},
                     R"("extras": [0, 0], "freegame": 1, "freespin": 8, "freeindx": 4,
                        "totwin": 290, "pays": [{"line": 1, "pos": 992, "pay": 40, "ori": 40}])");
  Enter(54, kRunUnderWay);
  std::vector<std::string> wins;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& line : m_handler.TakeLog({"win"})) wins.push_back(line);
    return m_machine->GetCurrentState() == SlotState::EndResultState;
  }));
  EXPECT_THAT(wins, testing::Contains(testing::StartsWith("win 290")));
}

// The run's end empties the head and its gauge, and the anticipation waits for three again, once
// the result popup has closed.
TEST_F(Slot54Test, TheRunsResultEmptiesTheHead) {
  Enter(54);
  SpinTo({1, S, 2, 4, 8, 2, 4, S, 16, 1, 4, 8, 16, S, 2},
         R"("extras": [0, 900], "freegame": 1, "freespin": 1, "freeindx": 0)");
  m_handler.Script(R"("syms": [1,2,4,8,16, 2,4,8,16,1, 4,8,16,1,2], "freegame": 1,
                      "freespin": 1, "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(RunUntilShowing<Slot54_FreespinsPopup>(20));
  EXPECT_EQ(AccStartCount(), 5);
  Showing<Slot54_FreespinsPopup>()->Close();
  ASSERT_TRUE(RunUntilShowing<Slot54_FreespinsResultPopup>());
  EXPECT_EQ(Game().gauge(), 900);
  EXPECT_EQ(HeadAnimation(), "idle_07");
  EXPECT_EQ(AccStartCount(), 5);
  Showing<Slot54_FreespinsResultPopup>()->Close();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(AccStartCount(), 3);
  EXPECT_EQ(HeadAnimation(), "idle_00");
  EXPECT_EQ(Game().gauge(), 0);
}

// Space closes the jackpot from the moment it opens, and the start of a run only once its button
// has been up for 3 s.
TEST_F(Slot54Test, SpaceClosesTheJackpotAtOnceAndTheStartLater) {
  Enter(54);
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2},
         R"("jackpot": 1, "progn": 1, "progs": [50000], "pays": [{"line": -2, "pay": 50000}])");
  ASSERT_TRUE(RunUntilShowing<Slot54_JackpotPopup>(20));
  Press(Key::Space);
  EXPECT_TRUE(RunUntil([] { return !Showing<Slot54_JackpotPopup>(); }, 2));
  ASSERT_TRUE(RunToIdle());

  SpinTo({1, S, 2, 4, 8, 2, 4, S, 16, 1, 4, 8, 16, S, 2},
         R"("freegame": 1, "freespin": 8, "freeindx": 0)");
  ASSERT_TRUE(RunUntilShowing<Slot54_FreespinsPopup>(20));
  RunFor(3);
  Press(Key::Space);
  RunFor(1);
  EXPECT_TRUE(Showing<Slot54_FreespinsPopup>());
  Press(Key::Space);
  EXPECT_TRUE(RunUntil([] { return !Showing<Slot54_FreespinsPopup>(); }, 2));
}

// Collecting the jackpot stops the pulse of its amount, and nothing else that moves on the screen.
TEST_F(Slot54Test, TheJackpotsCloseStopsItsOwnPulseAlone) {
  Enter(54);
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2},
         R"("jackpot": 1, "progn": 1, "progs": [50000], "pays": [{"line": -2, "pay": 50000}])");
  ASSERT_TRUE(RunUntilShowing<Slot54_JackpotPopup>(20));
  const Ref<Slot54_JackpotPopup> popup = Showing<Slot54_JackpotPopup>();
  Node& amount = *popup->GetNode().Find("Body/Panel/Win/Coins");
  ASSERT_TRUE(RunUntil([&] { return IsTweening(&amount); }, 2));
  Node& head = *Find("Front/Pumpkin/Head");
  ScaleTo(&head, Vec3{1.2f, 1.2f, 1}, 10);
  popup->Close();
  RunFor(0.1f);
  EXPECT_FALSE(IsTweening(&amount));
  EXPECT_EQ(amount.LocalScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(IsTweening(&head));
}

}  // namespace
}  // namespace lumora
