#include "slot/engine/displays/highlight_panel.h"
#include "slot/engine/paylines/paylines.h"
#include "tests/slot/engine/board_test.h"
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
  ASSERT_TRUE(RunUntil([this] { return m_reels->GetAdditionalDurationTime(2) > 0; }));
  RunFor(0.5);
  const Node& effect = *m_reels->GetNode().Children().back();
  EXPECT_TRUE(effect.IsActiveSelf());
  EXPECT_EQ(effect.WorldPosition().x, m_reels->GetReel(2).GetNode().WorldPosition().x);
  Shot("reels_anticipation");

  RunToRest();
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

TEST_F(BoardLookTest, OtherShapesAndPalettes) {
  MakeBoard(
      {.rows = 4, .params = R"("colors": ["#03251c", "#13694a", "#03251c"], "back": "#02140f")"});
  m_reels->GetReel(3).AddStickySymbol(1, kWild, false);
  m_reels->GetReel(4).AddStickySymbol(2, 0, false);
  Start(Plain(), ReelController::ConvertIndexFlag({3, 4}));
  RunFor(0.6);
  Shot("reels_5x4_sticky");

  MakeBoard({.columns = 9, .rows = 1, .board = "cell_board"});
  Start(Plain(), ReelController::ConvertIndexFlag({2, 4}));
  RunFor(0.6);
  Shot("reels_9x1");
}

}  // namespace
}  // namespace lumora
