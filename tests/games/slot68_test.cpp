#include "games/slot68/slot68.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/user/user.h"
#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot68/slot68_displays.h"
#include "games/slot68/slot68_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/render/world_text.h"
#include "platform/services/facebook.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using JackpotType = Slot68::JackpotType;

constexpr int B = Slot68::BUCKS_SYMBOL_ID;
constexpr int M = Slot68::BUCKS_SYMBOL_MYSTERY;
constexpr int X = Slot68::BLANK_SYMBOL_ID;
constexpr int kMini = Slot68::BUCKS_SYMBOL_MINI;
constexpr int kAlarm = 512;

// 30 entries: the cells' ids, then the bags' coins.
std::string Extras(const std::map<int, std::pair<int, int64_t>>& cells) {
  std::vector<int64_t> extras(30, 0);
  for (const auto& [cell, entry] : cells) {
    extras[cell] = entry.first;
    extras[Slot68::BUCKS_VALUE_INDEX + cell] = entry.second;
  }
  return fmt::format(R"("extras": [{}])", fmt::join(extras, ", "));
}

// ---- Rules with answers worth a table

TEST(Slot68Rules, CellsAndCellReelsCountDownEachColumn) {
  struct Case {
    int cell, reel;
  };
  // Top left, top of the second column, middle left, middle, bottom right.
  for (const Case c :
       {Case{0, 0}, Case{1, 3}, Case{5, 1}, Case{7, 7}, Case{3, 9}, Case{14, 14}, Case{10, 2}}) {
    EXPECT_EQ(Slot68::CellReelOf(c.cell), c.reel) << c.cell;
    EXPECT_EQ(Slot68::CellOfCellReel(c.reel), c.cell) << c.reel;
  }
}

TEST(Slot68Rules, BagsOfFiveTotalBetsAndTheSmallJewelsSoundHigh) {
  EXPECT_EQ(Slot68::BucksGrade({1, B, 2}, {0, 4, 0}), 1);
  EXPECT_EQ(Slot68::BucksGrade({1, B, 2}, {0, 5, 0}), 2);
  EXPECT_EQ(Slot68::BucksGrade({kMini, 1, 1}, {}), 2);
  EXPECT_EQ(Slot68::BucksGrade({Slot68::BUCKS_SYMBOL_GRAND, 1, 1}, {}), 0);
  EXPECT_EQ(Slot68::BucksGrade({1, 2, 4}, {0, 0, 0}), 0);
  EXPECT_EQ(Slot68::GetJackpotTypeOfSymbol(Slot68::BUCKS_SYMBOL_MAJOR), JackpotType::MAJOR);
  EXPECT_EQ(Slot68::GetJackpotTypeOfSymbol(B), JackpotType::NONE);
}

// The meter during a collection: what would come out below nothing stops at nothing, and a sum
// that only passes below nothing midway comes out right.
TEST(Slot68Rules, TheCollectionsMeterNeverWrapsBelowNothing) {
  EXPECT_EQ(Slot68::BottomWinCoin(100, 50, 200, 0, 0), 0u);
  EXPECT_EQ(Slot68::BottomWinCoin(100, 300, 250, 0, 0), 150u);
  EXPECT_EQ(Slot68::BottomWinCoin(500, 900, 300, 100, 200), 800u);
  EXPECT_EQ(Slot68::BottomWinCoin(0, 0, 0, 0, 5), 0u);
}

TEST(Slot68Rules, AParticleFliesTenPointsOfAQuadraticCurve) {
  const Vec3 start{-3, -2, -20};
  const Vec3 control{1, 2, 0};
  const Vec3 end{0.09f, 2.51f, -20};
  const std::vector<Vec3> path = Slot68::GetPathBezierCurve(start, control, end);
  ASSERT_EQ(path.size(), 10u);
  EXPECT_EQ(path.front(), start);
  EXPECT_NEAR(path.back().x, end.x, 1e-5);
  EXPECT_NEAR(path.back().y, end.y, 1e-5);
  const float t = 1.0f / 9;
  EXPECT_NEAR(path[1].y, start.y * (1 - t) * (1 - t) + control.y * 2 * t * (1 - t) + end.y * t * t,
              1e-5);
}

// ---- The intro

class Slot68IntroTest : public GameTest {};

// Spins wait for the intro; a skipped intro takes the first spin asked for after it, as designed.
TEST_F(Slot68IntroTest, TheFirstSpinAfterASkippedIntroOnlyEndsIt) {
  Node::Create("Scene").Add<VeskScene>();  // The slot scene that the machine keeps.
  StartEntering(68);
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }));
  const auto spins = [&] {
    m_handler.Script(R"("syms": [1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4])");
    m_machine->Spin();
    Step(2);
    return m_machine->reelController()->IsSpin();
  };
  EXPECT_FALSE(spins());
  Press(Key::Space);
  Step(1);
  RunFor(1);
  EXPECT_FALSE(spins());
  EXPECT_TRUE(spins());
}

// ---- Coming back into a run

class Slot68ReentryTest : public GameTest {};

// Coming back into running respins shows the board as `enterExtras` leave it: the cells whose id
// is above 1 hold, every other cell is empty, and the next respin turns only those.
TEST_F(Slot68ReentryTest, ARespinRunComesBackWithItsHeldCellsAndNothingElse) {
  Enter(68, R"("respin": 2, )" + Extras({{0, {B, 60}}, {7, {kMini, 0}}, {9, {1, 0}}}));
  const Ref<ReelController> cells =
      m_machine->GetNode().Find("Stage/Board/CellBoard/Reels")->Get<ReelController>();
  ASSERT_EQ(m_machine->reelController(), cells);
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  std::vector<int> still;
  for (int reel = 0; reel < cells->GetCount(); ++reel) {
    if (!cells->GetReel(reel).isSpin()) still.push_back(reel);
  }
  EXPECT_THAT(still, ElementsAre(Slot68::CellReelOf(0), Slot68::CellReelOf(7)));
  RunFor(1);
  const Symbol& bag = cells->GetReel(Slot68::CellReelOf(0)).GetSymbol(0, /*includeSticky=*/true);
  EXPECT_TRUE(cells->GetReel(Slot68::CellReelOf(0)).IsStickySymbol(0));
  EXPECT_EQ(bag.GetNode().Find("Prize")->Get<WorldText>()->GetText(), "60");
  EXPECT_TRUE(cells->GetReel(Slot68::CellReelOf(7)).IsStickySymbol(0));
  // An id of 1 is an empty cell: nothing holds it, so what lands there can still hold.
  EXPECT_FALSE(cells->GetReel(Slot68::CellReelOf(9)).IsStickySymbol(0));
  EXPECT_TRUE(m_machine->GetNode().Find("Front/Top/Respin")->IsActiveSelf());
}

// What the run had won before the player left is paid with the board at its end; an answer that
// carries another sum than the one that re-entry began from fails.
class Slot68ResumedRespinTest : public GameTest {
 protected:
  std::vector<std::string> EndTheRunCarrying(int totwin) {
    Enter(68, R"("respin": 1, "totwin": 300, )" + Extras({{0, {B, 170}}}));
    m_handler.AnswerWaiting(
        fmt::format(R"("syms": [{}, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2, 4, 8, 1, 2], )"
                    R"("totwin": {}, "pays": [{{"line": -1, "pay": 170}}], {})",
                    B, totwin, Extras({{0, {B, 170}}})));
    std::vector<std::string> log;
    EXPECT_TRUE(RunUntil(
        [&] {
          for (std::string& line : m_handler.TakeLog({"earn", "failure"})) log.push_back(line);
          return !log.empty();
        },
        120));
    return log;
  }
};

TEST_F(Slot68ResumedRespinTest, TheRunsEndPaysWhatItHadWonBeforeThePlayerLeft) {
  EXPECT_THAT(EndTheRunCarrying(300), ElementsAre("earn 470"));
}

TEST_F(Slot68ResumedRespinTest, AnAnswerCarryingAnotherSumFails) {
  EXPECT_THAT(EndTheRunCarrying(200),
              ElementsAre("failure The result of the spin could not be read."));
}

// An id that the game does not have, as a list that lost an entry gives, is an empty cell.
TEST_F(Slot68ReentryTest, ACellOfASymbolThatTheGameDoesNotHaveComesBackEmpty) {
  Enter(68, R"("respin": 2, )" + Extras({{0, {B, 60}}, {3, {20000, 0}}}));
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::SpinState; }));
  const Ref<ReelController> cells = m_machine->reelController();
  EXPECT_FALSE(cells->GetReel(Slot68::CellReelOf(0)).isSpin());
  EXPECT_TRUE(cells->GetReel(Slot68::CellReelOf(3)).isSpin());
}

// ---- The machine

class Slot68Test : public GameTest {
 protected:
  void SetUp() override {
    Enter(68);
    m_machine->GetNode().SetParent(&Node::Create("Scene").Add<VeskScene>().GetNode());
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    for (const Ref<SlotUIModule>& module :
         m_machine->GetNode().GetAllInChildren<SlotUIModule>(Inactive::Include)) {
      module->OnInitSlotUI(*m_ui);
    }
    Game().GetNode().Find("Front/Top")->Get<Slot68_Top>()->Init(m_model);
  }

  Slot68& Game() const { return *m_machine.As<Slot68>(); }
  Slot68_Top& Top() const { return *m_machine->GetNode().Find("Front/Top")->Get<Slot68_Top>(); }
  Ref<ReelController> CellBoard() const {
    return m_machine->GetNode().Find("Stage/Board/CellBoard/Reels")->Get<ReelController>();
  }
  Ref<Slot68_BucksSymbol> BagOnReel(int reel, int row) const {
    return m_machine->reelController()
        ->GetReel(reel)
        .GetSymbol(row)
        .GetNode()
        .Get<Slot68_BucksSymbol>();
  }
  static std::string TextOf(const Slot68_BucksSymbol& bag) {
    return bag.GetNode().Find("Prize")->Get<WorldText>()->GetText();
  }
  void SpinToRest(const Cells& board, const std::string& members) {
    SpinTo(board, members);
    ASSERT_TRUE(RunUntil([&] { return !m_machine->reelController()->IsSpin(); }));
  }

  Ref<SlotUI> m_ui;
};

// A bag that lands shows the server's coins as they are, also below one total bet; its look goes
// by the whole total bets they make.
TEST_F(Slot68Test, ABagShowsTheServersPrizeToTheCoin) {
  std::vector<int> board(15, 1);
  board[0] = B;   // Top left: reel 0, row 2.
  board[6] = B;   // Middle of reel 1.
  board[12] = B;  // Bottom of reel 2.
  SpinToRest(board, Extras({{0, {B, 15}}, {6, {B, 150}}, {12, {B, 120}}}));
  const Ref<Slot68_BucksSymbol> half = BagOnReel(0, 2);
  const Ref<Slot68_BucksSymbol> five = BagOnReel(1, 1);
  const Ref<Slot68_BucksSymbol> four = BagOnReel(2, 0);
  ASSERT_TRUE(half && five && four);
  EXPECT_EQ(TextOf(*half), "15");
  EXPECT_EQ(TextOf(*five), "150");
  EXPECT_EQ(TextOf(*four), "120");
  const Color high = Game().GetHighFont()->GetColor();
  const Color low = Game().GetLowFont()->GetColor();
  const auto colorOf = [](const Slot68_BucksSymbol& bag) {
    return bag.GetNode().Find("Prize")->Get<WorldText>()->GetColor();
  };
  EXPECT_EQ(colorOf(*five), high);
  EXPECT_EQ(colorOf(*four), low);
  EXPECT_EQ(five->Multiplier(), 5);
  EXPECT_EQ(half->Multiplier(), 0);
}

// A prize of 250,000 coins is written with its unit in five digits at most.
TEST_F(Slot68Test, APrizeIsWrittenInFiveDigitsAtMost) {
  const Ref<Slot68_BucksSymbol> bag = Game().GetNode().GetInChildren<Slot68_BucksSymbol>();
  ASSERT_TRUE(bag);
  bag->SetText(250'000);
  EXPECT_EQ(TextOf(*bag), "250K");
  bag->SetText(12'345);
  EXPECT_EQ(TextOf(*bag), "12345");
}

// A trigger whose `extras` lost its first entry names the prize of cell 0 as the id of cell 14:
// the answer fails as a lost one, and no symbol is made of it.
TEST_F(Slot68Test, AnAnswerThatNamesNoSymbolOfTheGameFails) {
  std::vector<int> board(15, 1);
  for (const int cell : {0, 3, 6, 9, 10, 12}) board[cell] = B;
  std::vector<int64_t> extras(30, 0);
  for (const int cell : {0, 3, 6, 9, 10, 12}) {
    extras[cell] = B;
    extras[Slot68::BUCKS_VALUE_INDEX + cell] = 20000;
  }
  extras.erase(extras.begin());
  m_handler.TakeLog();
  SpinTo(board, fmt::format(R"("respin": 1, "extras": [{}])", fmt::join(extras, ", ")));
  RunFor(2);
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin could not be read."));
}

// A mystery bag whose cell the answer names nothing for has no symbol to become.
TEST_F(Slot68Test, AMysteryBagWithoutItsCellsEntryFails) {
  std::vector<int> board(15, 1);
  board[4] = M;
  m_handler.TakeLog();
  SpinTo(board, Extras({{9, {kMini, 0}}}));
  RunFor(2);
  EXPECT_THAT(m_handler.TakeLog({"failure"}),
              ElementsAre("failure The result of the spin could not be read."));
}

// The mystery bag of a result is what `extras` names for its cell, in the model's result too.
TEST_F(Slot68Test, AMysteryBagTakesItsCellsIdInTheModelsResult) {
  std::vector<int> board(15, 1);
  board[4] = M;  // Top right.
  board[9] = M;
  SpinToRest(board, Extras({{4, {B, 60}}, {9, {kMini, 0}}}));
  ASSERT_TRUE(m_model.spinResult);
  EXPECT_EQ(m_model.spinResult->symbols[4][0], B);
  EXPECT_EQ(m_model.spinResult->symbols[4][1], kMini);
  EXPECT_EQ(m_machine->reelController()->GetReel(4).GetSymbol(2).ID(), B);
  EXPECT_EQ(m_machine->reelController()->GetReel(4).GetSymbol(1).ID(), kMini);
}

// An alarm sounds on reel 3 only with two by then, on reel 4 with three, and only on a reel that
// shows one itself; the sound goes by the count. Every alarm shown counts, also two on one reel and
// one on reel 3 that was too early to sound.
TEST_F(Slot68Test, AlarmsSoundByTheirCountWhileFreeSpinsAreInReach) {
  struct Case {
    std::vector<int> alarmCells;  // Column + 5 x row, rows from the top.
    int reel;                     // Whose landing is heard.
    int sound;                    // The entry that must start as it lands, or must not.
    bool plays;
  };
  for (const Case& c :
       {Case{{1, 3}, 3, 1, true}, Case{{3}, 3, 0, false}, Case{{0, 1, 4}, 4, 2, true},
        Case{{0, 4}, 4, 1, false}, Case{{3, 8}, 3, 1, true}, Case{{3, 4, 9}, 4, 2, true},
        Case{{3, 4}, 4, 1, false}}) {
    std::vector<int> board(15, 1);
    for (const int cell : c.alarmCells) board[cell] = kAlarm;
    std::optional<bool> heard;
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&](int reel, Reel& /*reel*/) {
      if (reel == c.reel) heard = IsPlaying("sfxScatter", c.sound);
    });
    SpinTo(board, "");
    RunToState(SlotState::IdleState);
    m_machine->reelController()->onSlowdownEnd.Unsubscribe(this);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(*heard, c.plays) << "alarms on " << fmt::format("{}", fmt::join(c.alarmCells, ","))
                               << ", reel " << c.reel;
  }
}

// The hold and spin: after the popup the board of cells is in play, the bags hold, and a respin
// turns only the cells that hold nothing.
TEST_F(Slot68Test, ARespinTurnsOnlyTheCellsThatHoldNothing) {
  std::vector<int> board(15, 1);
  for (const int cell : {0, 3, 6, 9, 10, 12}) board[cell] = B;
  const std::string held = Extras(
      {{0, {B, 60}}, {3, {B, 30}}, {6, {B, 90}}, {9, {B, 15}}, {10, {kMini, 0}}, {12, {B, 30}}});
  SpinTo(board, R"("respin": 3, )" + held);
  // The first respin spins by itself, and waits for its answer.
  ASSERT_TRUE(RunUntil([&] {
    return m_machine->reelController() == CellBoard() &&
           m_machine->GetCurrentState() == SlotState::SpinState;
  }));
  const Ref<ReelController> cells = CellBoard();
  for (const int cell : {0, 3, 6, 9, 10, 12}) {
    EXPECT_TRUE(cells->GetReel(Slot68::CellReelOf(cell)).IsStickySymbol(0)) << cell;
  }
  EXPECT_EQ(TextOf(*cells->GetReel(Slot68::CellReelOf(9))
                        .GetSymbol(0, true)
                        .GetNode()
                        .Get<Slot68_BucksSymbol>()),
            "15");
  std::vector<int> spinning;
  for (int reel = 0; reel < cells->GetCount(); ++reel) {
    if (cells->GetReel(reel).isSpin()) spinning.push_back(reel);
  }
  // Held: cells 0, 3, 6, 9, 10 and 12, which are reels 0, 9, 4, 13, 2 and 8.
  EXPECT_THAT(spinning, ElementsAre(1, 3, 5, 6, 7, 10, 11, 12, 14));

  std::vector<int> next(15, X);
  for (const int cell : {0, 3, 6, 9, 12}) next[cell] = B;
  next[10] = kMini;
  next[7] = B;
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], "respin": 2, )", fmt::join(next, ",")) +
                          Extras({{0, {B, 60}},
                                  {3, {B, 30}},
                                  {6, {B, 90}},
                                  {7, {B, 45}},
                                  {9, {B, 15}},
                                  {10, {kMini, 0}},
                                  {12, {B, 30}}}));
  ASSERT_TRUE(RunUntil([&] { return cells->GetReel(Slot68::CellReelOf(7)).IsStickySymbol(0); }));
  EXPECT_EQ(Top().prevCount(), 2);
}

// The collection adds each bag's coins and each jewel's jackpot, in the order of the columns.
TEST_F(Slot68Test, TheCollectionCountsEveryBagAndJewel) {
  std::vector<int> board(15, 1);
  for (const int cell : {0, 3, 6, 9, 12}) board[cell] = B;
  board[10] = kMini;
  const std::map<int, std::pair<int, int64_t>> cellsHeld = {
      {0, {B, 60}}, {3, {B, 30}}, {6, {B, 90}}, {9, {B, 15}}, {10, {kMini, 0}}, {12, {B, 30}}};
  SpinTo(board, R"("respin": 1, "progn": 4, "progs": [4000, 1000, 200, 50], )" + Extras(cellsHeld));
  ASSERT_TRUE(RunUntil([&] {
    return m_machine->reelController() == CellBoard() &&
           m_machine->GetCurrentState() == SlotState::SpinState;
  }));

  std::vector<int> last(15, X);
  for (const int cell : {0, 3, 6, 9, 12}) last[cell] = B;
  last[10] = kMini;
  m_handler.AnswerWaiting(fmt::format(R"("syms": [{}], "respin": 0, "progn": 4, )"
                                      R"("progs": [4000, 1000, 200, 50], )",
                                      fmt::join(last, ",")) +
                          Extras(cellsHeld) +
                          R"(, "pays": [{"line": -1, "pay": 225}, )"
                          R"({"line": -2, "pay": 50, "prog": 50, "jackpot": 8}])");
  // Column by column from the top: 60, then the MINI jewel of cell 10, then the bags of cells 6
  // and 12, 3 and 9.
  ASSERT_TRUE(RunUntil([&] { return Game().totalRespinCoin == 60 + 50; }, 20));
  ASSERT_TRUE(RunUntil([&] { return Game().totalRespinCoin == 60 + 50 + 90 + 30 + 30 + 15; }, 60));
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == SlotState::IdleState; }, 120));
  EXPECT_EQ(Game().totalRespinCoin, 0u);  // Back on the reels.
  EXPECT_EQ(m_machine->reelController(),
            Game().GetNode().Find("Stage/Board/Reels")->Get<ReelController>());
}

// A marked spin keeps its reels turning through the thief's three-second sweep, whatever the stop
// button says; then they stop by themselves.
TEST_F(Slot68Test, AMarkedSpinHoldsItsReelsForTheSweep) {
  std::vector<int> board(15, 1);
  SpinTo(board, R"("freeindx": 1)");
  const Ref<Node> sweep = m_machine->GetNode().Find("Stage/Board/WildLayer");
  ASSERT_TRUE(RunUntil([&] { return sweep->IsActiveSelf(); }, 2));
  m_machine->StopSpin(true);
  RunFor(2.5);
  EXPECT_TRUE(m_machine->reelController()->IsSpin());
  ASSERT_TRUE(RunUntil([&] { return !m_machine->reelController()->IsSpin(); }, 3));
  EXPECT_FALSE(sweep->IsActiveSelf());
  EXPECT_FALSE(m_machine->ignoreStop);
}

// Respin counts: after a start of 3, answers of 3, 2, 3 and 0 show 2, 2, 3 and 2.
TEST_F(Slot68Test, TheBoardCountsTheRespinsLeft) {
  Slot68_Top& top = Top();
  const Ref<Text> count = top.GetNode().Find("Respin/Count")->Get<Text>();
  top.OnRespinActive(true);
  top.StartRespinCount(3);
  std::vector<std::string> shown;
  for (const int answer : {3, 2, 3, 0}) {
    top.OnRespinProgress(answer);
    shown.push_back(count->GetText());
  }
  EXPECT_THAT(shown, ElementsAre("2", "2", "3", "2"));
}

// The free spins left and the respins that a run starts with count up to their number; the
// answers of the run then show theirs at once.
TEST_F(Slot68Test, TheCountsOfTheBoardCountUpToTheirNumber) {
  Slot68_Top& top = Top();
  const Ref<Text> respins = top.GetNode().Find("Respin/Count")->Get<Text>();
  const Ref<Text> freeSpins = top.GetNode().Find("Free/Count")->Get<Text>();
  top.OnRespinActive(true);
  EXPECT_EQ(respins->GetText(), "") << "emptied";
  top.StartRespinCount(3);
  RunFor(0.1f);
  EXPECT_NE(respins->GetText(), "3") << "counting";
  RunFor(0.6f);
  EXPECT_EQ(respins->GetText(), "3");
  top.OnRespinProgress(3);
  EXPECT_EQ(respins->GetText(), "2");
  top.OnRespinActive(false);
  top.OnFreespinActive(true);
  EXPECT_EQ(freeSpins->GetText(), "") << "emptied";
  top.OnFreespinProgress(1, 8);
  RunFor(0.1f);
  EXPECT_NE(freeSpins->GetText(), "7") << "counting";
  RunFor(0.6f);
  EXPECT_EQ(freeSpins->GetText(), "7");
}

// A won board comes forward and plays its win; the turns stop until it is let go, and then run
// once again.
TEST_F(Slot68Test, AWonJackpotHoldsItsPairInFrontUntilItIsLetGo) {
  Slot68_Top& top = Top();
  const Ref<CanvasGroup> high = top.GetNode().Find("High")->Get<CanvasGroup>();
  const Ref<CanvasGroup> low = top.GetNode().Find("Low")->Get<CanvasGroup>();
  top.StartJackpotAnimation(JackpotType::MAJOR);
  EXPECT_EQ(low->Alpha(), 1);
  EXPECT_EQ(high->Alpha(), 0);
  EXPECT_FALSE(top.IsPlaying());
  EXPECT_EQ(top.highlightedTier(), 1);
  RunFor(10);
  EXPECT_EQ(low->Alpha(), 1);
  top.StartJackpotBoard();  // As a spin does: the win ends, the turns go on.
  EXPECT_TRUE(top.IsPlaying());
  EXPECT_FALSE(top.IsPlayingAnimation());
  EXPECT_EQ(top.highlightedTier(), JackpotHUD::kNoTier);
  top.StartJackpotBoard();
  RunFor(4.1);
  EXPECT_EQ(high->Alpha(), 1);
  RunFor(4);
  EXPECT_EQ(low->Alpha(), 1);

  top.StartJackpotAnimation(JackpotType::NONE);  // Only stops the turns.
  EXPECT_FALSE(top.IsPlaying());
  EXPECT_FALSE(top.IsPlayingAnimation());
}

// The jackpot popup wears its tier's skin.
TEST_F(Slot68Test, TheJackpotPopupWearsItsTiersSkin) {
  for (const auto& [type, skin] :
       {std::pair{JackpotType::GRAND, "GrandJP"}, {JackpotType::MINI, "MiniJP"}}) {
    EXPECT_EQ(std::string(Slot68_JackpotPopup::SkinOf(type)), skin);
  }
}

// The end and jackpot popups offer their buttons from the moment they open, while the amount
// still waits to show: share to a signed-in player, collect for a win and OK for none.
TEST_F(Slot68Test, TheEndAndJackpotPopupsOfferTheirButtonsAtOnce) {
  const auto offered = [this](auto show) {
    m_machine->StartRoutine(show());
    RunFor(0.2f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<Popup>();
    EXPECT_TRUE(popup);
    if (!popup) return std::vector<bool>{};
    const auto shown = [&popup](const std::string& button) {
      const Ref<Node> node = popup->GetNode().Find("Body/Panel/Buttons/" + button);
      return node && node->IsActiveSelf();
    };
    std::vector<bool> buttons = {shown("Share"), shown("Collect"), shown("OK")};
    popup->Close();
    RunFor(1);
    return buttons;
  };
  const auto end = [this](Coins win) {
    return [this, win] {
      return ShowNewPopupWith<Slot68_FreeSpinEndPopup>(
          *m_machine, Slot68::POPUP_FREE_END,
          [win](Slot68_FreeSpinEndPopup& popup) { popup.Init(win, 500, 30, {}, win < 500); });
    };
  };
  const auto jackpot = [this] {
    return ShowNewPopupWith<Slot68_JackpotPopup>(
        *m_machine, Slot68::POPUP_JACKPOT, [](Slot68_JackpotPopup& popup) {
          popup.Init(JackpotType::MINI, 2500, 500, 30, {}, false);
          EXPECT_EQ(popup.jackpotType(), JackpotType::MINI);
        });
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(offered(end(800)), ElementsAre(false, true, false));
  // Collect is always offered; OK joins it where nothing was won.
  EXPECT_THAT(offered(end(0)), ElementsAre(false, true, true));
  EXPECT_THAT(offered(jackpot), ElementsAre(false, true, false));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(end(800)), ElementsAre(true, true, false));
  EXPECT_THAT(offered(end(0)), ElementsAre(true, true, true));
  EXPECT_THAT(offered(jackpot), ElementsAre(true, true, false));
}

// The count of the start and retrigger popups grows down (or up) into place: it fades in after
// its delay, and settles to its size over 0.3 s from the same delay.
TEST_F(Slot68Test, TheCountSettlesFromItsDelayAsItFadesIn) {
  struct Case {
    const char* templateName;
    const char* count;
    float delay;
    float fromScale;
  };
  for (const Case& c : {Case{Slot68::POPUP_FREE_START, "Body/Panel/Free/Count", 0.3f, 1.5f},
                        Case{Slot68::POPUP_FREE_RETRIGGER, "Body/Panel/Extra/Count", 0.4f, 0.3f}}) {
    SCOPED_TRACE(c.templateName);
    Ref<Slot68_FreeSpinStartPopup> shown;
    m_machine->StartRoutine(ShowNewPopupWith<Slot68_FreeSpinStartPopup>(
        *m_machine, c.templateName, [&shown](Slot68_FreeSpinStartPopup& popup) {
          shown = &popup;
          popup.Init(5, 30);
        }));
    ASSERT_TRUE(RunUntil([&shown] { return bool(shown); }, 1));
    const Ref<Node> count = shown->GetNode().Find(c.count);
    ASSERT_TRUE(count);
    const auto scale = [&count] { return count->LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), c.fromScale);
    RunFor(c.delay - 0.05f);
    EXPECT_FLOAT_EQ(scale(), c.fromScale);
    RunFor(0.2f);  // Halfway through its 0.3 s.
    EXPECT_GT(std::abs(scale() - c.fromScale), 0.01f) << "not yet settling";
    RunFor(0.2f);  // Its delay and 0.35 s.
    EXPECT_FLOAT_EQ(scale(), 1);
    shown->Close();
    RunFor(1);
  }
}

// The start and retrigger popups' sounds start in the frame that shows them, and their routines
// end a frame after the one in which they see the close.
TEST_F(Slot68Test, ARunsPopupSoundsAsItShowsAndEndsAFrameAfterItsClose) {
  for (const bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "retrigger" : "start");
    const std::string_view sound = extra ? "sfxRespinPopup" : "sfxFreeStartPopup";
    const RoutineHandle opening = m_machine->StartRoutine(extra ? m_machine->OpenExtraPopup()
                                                                : m_machine->OpenFreeGamePopup());
    const auto popup = [] {
      return PopupManager::Instance().GetPopup<Slot68_FreeSpinStartPopup>();
    };
    ASSERT_TRUE(RunUntil([&] { return IsPlaying(sound); }, 1));
    ASSERT_TRUE(popup()) << "the sound came before the popup";
    EXPECT_TRUE(popup()->GetNode().IsActiveInScene());
    RunFor(1);
    popup()->Close();
    ASSERT_TRUE(RunUntil([&] { return !popup(); }, 5));
    int after = 0;
    while (opening.IsRunning() && after < 10) {
      Step();
      ++after;
    }
    EXPECT_EQ(after, 2);
  }
}

// The popups' arts are still: nothing plays on their bodies, during the opening or after it.
TEST_F(Slot68Test, ThePopupsArtsAreStill) {
  const auto start = [this](const char* templateName) {
    return ShowNewPopupWith<Slot68_FreeSpinStartPopup>(
        *m_machine, templateName, [](Slot68_FreeSpinStartPopup& popup) { popup.Init(5, 30); });
  };
  EXPECT_THAT(BodyClipsWhileShowing(start(Slot68::POPUP_FREE_START)), testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(start(Slot68::POPUP_FREE_RETRIGGER)), testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot68_FreeSpinEndPopup>(
                  *m_machine, Slot68::POPUP_FREE_END,
                  [](Slot68_FreeSpinEndPopup& popup) { popup.Init(800, 500, 30, {}, false); })),
              testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowNewPopupWith<Slot68_RespinPopup>(
          *m_machine, Slot68::POPUP_RESPIN, [](Slot68_RespinPopup& popup) { popup.Init(30); })),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowNewPopupWith<Slot68_JackpotPopup>(
                  *m_machine, Slot68::POPUP_JACKPOT,
                  [](Slot68_JackpotPopup& popup) {
                    popup.Init(JackpotType::MINI, 2500, 500, 30, {}, false);
                  })),
              testing::Each(""));
}

}  // namespace
}  // namespace lumora
