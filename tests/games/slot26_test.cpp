#include "games/slot26/slot26.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = Slot26::SYMBOL_WILD_INDEX;
constexpr int H1 = Slot26::SYMBOL_HIGH1_INDEX;
constexpr int H2 = Slot26::SYMBOL_HIGH2_INDEX;
constexpr int H3 = Slot26::SYMBOL_HIGH3_INDEX;
constexpr int I = Slot26::BIG_SYMBOL_TYPE_INIT;
constexpr int X = Slot26::BIG_SYMBOL_TYPE_HIDDEN;
constexpr int kReels = 5;

// A pay over these server cells.
std::string Pay(const std::vector<int>& cells) {
  int mask = 0;
  for (const int cell : cells) mask |= 1 << cell;
  return fmt::format(R"({{"line": 0, "pos": {}, "pay": 50}})", mask);
}

std::string Pays(const std::vector<std::vector<int>>& pays) {
  std::vector<std::string> each;
  for (const std::vector<int>& cells : pays) each.push_back(Pay(cells));
  return each.empty() ? "" : fmt::format(R"("pays": [{}])", fmt::join(each, ","));
}

class Slot26Test : public GameTest {
 protected:
  Slot26Test() { Enter(26); }

  Slot26& Machine() const { return *m_machine.As<Slot26>(); }
  Node& Layer() const { return *m_machine->GetNode().Find("Stage/Board/BigSymbols"); }

  // The marks in the server's order.
  Cells Marks() const {
    const auto& marks = Machine().bigSymbolInfo();
    Cells cells(marks.size() * marks[0].size());
    const int rows = static_cast<int>(marks[0].size());
    for (int reel = 0; reel < std::ssize(marks); ++reel) {
      for (int row = 0; row < rows; ++row)
        cells[reel + kReels * (rows - 1 - row)] = marks[reel][row];
    }
    return cells;
  }

  // Spins to the board and lets the pictures be laid.
  void ShowBlocks(const Cells& board, const std::vector<std::vector<int>>& pays) {
    SpinTo(board, Pays(pays));
    RunToState(SlotState::ResultState);
    RunFor(0.2f);
  }
};

// Only paying cells anchor a block, the largest block first, and a marked cell is not looked at
// again.
TEST_F(Slot26Test, APictureCoversEachPayingBlockOnceAndTheLargestWins) {
  const struct {
    const char* what;
    Cells board;
    std::vector<std::vector<int>> pays;
    Cells marks;
  } cases[] = {
      {"the whole screen",
       {H1, H1, H1, H1, H1, H1, H1, H1, H1, H1, H1, H1, H1, H1, H1},
       {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}},
       {5, X, X, X, X, X, X, X, X, X, X, X, X, X, X}},
      {"three reels after a wild",
       {W, H2, H2, H2, 1, 2, H2, H2, H2, 4, 8, H2, H2, H2, 16},
       {{0, 1, 2, 3}},
       {I, 3, X, X, I, I, X, X, X, I, I, X, X, X, I}},
      {"four reels",
       {H3, H3, H3, H3, 1, H3, H3, H3, H3, 2, H3, H3, H3, H3, 4},
       {{0, 1, 2, 3}},
       {4, X, X, X, I, X, X, X, X, I, X, X, X, X, I}},
      {"the lower two cells of a reel",
       {4, 8, 16, 1, 2, H3, H3, H3, 2, 4, H3, 1, 2, 4, 8},
       {{5, 6, 7}},
       {I, I, I, I, I, 1, I, I, I, I, X, I, I, I, I}},
      {"a whole reel that two pays cross",
       {H2, H2, H2, 1, 2, H2, 4, 8, 16, 4, H2, 2, 1, H2, 16},
       {{0, 1, 2}, {0, 6, 12}},
       {2, I, I, I, I, X, I, I, I, I, X, I, I, I, I}},
      {"a block that no pay touches",
       {1, 1, 1, 8, H1, 2, 4, 8, 16, H1, 4, 8, 16, 32, H1},
       {{0, 1, 2}},
       {I, I, I, I, I, I, I, I, I, I, I, I, I, I, I}},
      {"no pays",
       {H1, 1, 2, 4, 8, H1, 2, 4, 8, 16, H1, 4, 8, 16, 32},
       {},
       {I, I, I, I, I, I, I, I, I, I, I, I, I, I, I}},
  };
  for (const auto& [what, board, pays, marks] : cases) {
    SCOPED_TRACE(what);
    ShowBlocks(board, pays);
    EXPECT_EQ(Marks(), marks);
    const int anchors = static_cast<int>(
        std::ranges::count_if(marks, [](int mark) { return mark != I && mark != X; }));
    EXPECT_EQ(Layer().ChildCount(), anchors);
    EXPECT_EQ(Machine().hasBigSymbols(), anchors > 0);
    RunToState(SlotState::IdleState);
  }
}

// A one-reel picture over the lower two cells hangs 1.71 below one over the upper two; the others
// stand on their reel, 1.75 apart, and the whole screen on the first reel.
TEST_F(Slot26Test, PicturesStandOnTheirAnchors) {
  const struct {
    Cells board;
    std::vector<int> pay;
    int id;
    Vec3 position;
  } cases[] = {
      {{4, 8, 16, 1, 2, 1, 2, H3, H3, H3, 4, 1, H3, 4, 8},
       {7, 8, 9},
       H3 + 1,
       {2 * 1.75f, -1.71f, 0}},
      {{4, 8, H3, H3, H3, 1, 2, H3, 2, 4, 4, 1, 2, 4, 8}, {2, 3, 4}, H3 + 1, {2 * 1.75f, 0, 0}},
      {{1, H2, 2, 4, 8, 2, H2, 4, 8, 16, 4, H2, 8, 16, 32}, {0, 1, 2}, H2 + 2, {1.75f, 0, 0}},
      {{W, W, W, W, W, W, W, W, W, W, W, W, W, W, W}, {5, 6, 7, 8, 9}, W + 5, {0, 0, 0}},
  };
  for (const auto& [board, pay, id, position] : cases) {
    SCOPED_TRACE(id);
    ShowBlocks(board, {pay});
    ASSERT_EQ(Layer().ChildCount(), 1);
    const Ref<Symbol> picture = Layer().Child(0).Get<Symbol>();
    EXPECT_EQ(picture->ID(), id);
    EXPECT_NEAR(picture->GetNode().LocalPosition().x, position.x, 1e-4);
    EXPECT_NEAR(picture->GetNode().LocalPosition().y, position.y, 1e-4);
    RunToState(SlotState::IdleState);
  }
}

// The covered symbols stay dark under their picture while the pays light up, which lights the
// picture; the next spin takes the pictures away.
TEST_F(Slot26Test, CoveredSymbolsStayDarkUntilTheNextSpin) {
  ShowBlocks({4, 8, 16, 1, 2, H3, H3, H3, 2, 4, H3, 1, 2, 4, 8}, {{5, 6, 7}});
  RunFor(m_machine->symbolAnimationTime + 0.3f);
  const Cells lit = CellsIn(SymbolState::HIT);
  EXPECT_THAT(lit, testing::ElementsAre(6, 7));
  EXPECT_THAT(CellsIn(SymbolState::NO_HIT), testing::IsSupersetOf({5, 10}));
  EXPECT_EQ(Layer().Child(0).Get<Symbol>()->GetState(), SymbolState::HIT);

  RunToState(SlotState::IdleState);
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64});
  EXPECT_EQ(Layer().ChildCount(), 0);
  RunToState(SlotState::IdleState);
  EXPECT_THAT(CellsIn(SymbolState::NO_HIT), testing::IsEmpty());
}

// The engine's win display holds its full time: a stop press with the reels at rest, which no
// result skip of this game takes, does not end it.
TEST_F(Slot26Test, AStopPressLeavesTheWinDisplayItsTime) {
  ShowBlocks({1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64}, {{0, 1, 2}});
  ASSERT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
  m_machine->StopSpin(/*forceStop=*/true);
  RunFor(0.8f);  // Within the count-up and the pause after it.
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);
}

}  // namespace
}  // namespace lumora
