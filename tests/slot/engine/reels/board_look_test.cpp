/*
 * Takes boards through the moments a player sees and keeps a picture of each: reels in motion, an
 * anticipation, a win, and boards of other shapes. Each test runs the clock to the moment it wants
 * before calling Shot, and most check the state of the board there as well. One of them puts the
 * board under a whole SlotMachine with scripted answers, so that the win is presented by the
 * machine and not by calls from the test.
 */
#include "slot/engine/displays/highlight_panel.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/paylines/paylines.h"
#include "tests/slot/engine/board_test.h"
#include "tests/slot/engine/scripted_handler.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

// Plays the kit's boards through what a player sees, for `LUMORA_SHOTS`.
class BoardLookTest : public BoardTest {
 protected:
  BoardLookTest() {
    Build(R"({"children": [
      {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {}}},
      {"name": "Backdrop", "size": [14, 8], "components": {"Sprite": {
        "picture": "@kit/ui/theme#backdrop", "sortingLayer": "Background"}}}]})");
  }
};

TEST_F(BoardLookTest, SpinAnticipationAndWin) {
  MakeBoard({});
  Start({{kScatter, 3, 1}, {0, kWild, kScatter}, {3, 3, 2}, {5, 3, 4}, {-1, 0, 1}});
  RunFor(0.6);
  Shot("reels_in_motion");

  m_reels->StopSpin(false);
  // Scatters on reels 0 and 1 are enough for anticipation, so reel 2 is given additional time once
  // they have come in. The wait ends there, while the effect is still on that reel.
  ASSERT_TRUE(RunUntil([this] { return m_reels->GetAdditionalDurationTime(2) > 0; }));
  RunFor(0.5);
  const Node& effect = *m_reels->GetNode().Children().back();
  EXPECT_TRUE(effect.IsActiveSelf());
  EXPECT_EQ(effect.WorldPosition().x, m_reels->GetReel(2).GetNode().WorldPosition().x);
  Shot("reels_anticipation");

  RunToRest();
  // These rows are the first four cells of the two lines drawn below. The lines part only on reel
  // 2, at cells 7 and 12, so that reel alone has two rows hit.
  m_reels->SetSymbolsStateOnAllReels(std::vector<std::vector<int>>{{1}, {1}, {1, 2}, {1}, {}},
                                     SymbolState::HIT, SymbolState::NO_HIT);
  m_board->GetInChildren<HighlightPanel>()->Show();
  Paylines& paylines = *m_board->GetInChildren<Paylines>();
  paylines.Init(*m_reels, std::vector<std::vector<int>>{{5, 6, 7, 8, 9}, {5, 6, 12, 8, 4}});
  paylines.Draw(0, 4, false);
  paylines.Draw(1, 4, false);
  RunFor(0.4);
  Shot("reels_win");
}

TEST_F(BoardLookTest, AMachinePresentsItsWinOnTheBoard) {
  BuildBoard({});
  SlotMachine& game = Node::Create("Game").Add<SlotMachine>();
  m_board->SetParent(game.GetNode());
  ScriptedHandler handler;
  handler.enterAnswer = WithMembers({}, R"("payline": 2, "paylines": [[5, 6, 7, 8, 9],
      [0, 6, 12, 8, 4]], "betrange": [{"unlockLevel": 1000, "bets": [10]}])");
  // Diamonds on the middle row, and on the V from the top left.
  handler.plainSpin =
      WithMembers(JsonObject{{"kind", m_model.kind()}},
                  R"("bet": 10, "syms": [3, 0, 1, 5, 3, 3, 3, 3, 3, 2, 1, 4, 3, 0, -1],
      "pays": [{"line": 0, "pos": 480, "pay": 40}, {"line": 1, "pos": 4433, "pay": 100}])");
  ASSERT_TRUE(m_model.ParseEnterData(handler.enterAnswer));
  m_model.SetPrevBetRange(1, true);
  game.Init(m_model, handler, handler);
  game.Enter();
  // The machine has to come to rest after entering before a spin is asked of it.
  ASSERT_TRUE(RunUntil([&] { return game.GetCurrentState() == SlotState::IdleState; }));

  handler.Script();
  game.Spin();
  ASSERT_TRUE(RunUntil([&] { return game.GetCurrentState() == SlotState::ResultState; }));
  RunFor(0.5);
  // The answer lists its symbols row by row, five to a row, while Shown gives them reel by reel:
  // reel 1 is made of entries 1, 6 and 11, which are 0, 3 and 4.
  EXPECT_EQ(Shown(), (Grid{{3, 3, 1}, {0, 3, 4}, {1, 3, 3}, {5, 3, 0}, {3, 2, -1}}));
  const Paylines& paylines = *m_board->GetInChildren<Paylines>();
  EXPECT_FALSE(paylines.GetPaylineRenderer(0).empty());
  EXPECT_FALSE(paylines.GetPaylineRenderer(1).empty());
  EXPECT_EQ(StatesOf(2)[2], SymbolState::HIT);
  EXPECT_EQ(StatesOf(2)[3], SymbolState::NO_HIT);
  Shot("machine_win");

  ASSERT_TRUE(RunUntil([&] { return game.GetCurrentState() == SlotState::IdleState; }));
  EXPECT_EQ(handler.TakeLog({"earn"}), std::vector<std::string>{"earn 140"});
}

TEST_F(BoardLookTest, OtherShapesAndPalettes) {
  MakeBoard(
      {.rows = 4, .params = R"("colors": ["#03251c", "#13694a", "#03251c"], "back": "#02140f")"});
  m_reels->GetReel(3).AddStickySymbol(1, kWild, false);
  m_reels->GetReel(4).AddStickySymbol(2, 0, false);
  // Only reels 3 and 4 are started, the two with sticky symbols, so the picture shows those held
  // over turning reels beside three reels at rest.
  Start(Plain(), ReelController::ConvertIndexFlag({3, 4}));
  RunFor(0.6);
  Shot("reels_5x4_sticky");

  MakeBoard({.columns = 9, .rows = 1, .board = "cell_board"});
  // On nine reels of a single row, two that turn stand among others at rest.
  Start(Plain(), ReelController::ConvertIndexFlag({2, 4}));
  RunFor(0.6);
  Shot("reels_9x1");
}

}  // namespace
}  // namespace lumora
