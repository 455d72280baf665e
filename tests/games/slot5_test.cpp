/*
 * Plays slot game 5 through scripted server answers on a simulated clock and checks which cells
 * are in which symbol state, what its popups animate and how long those popups are kept. Boards
 * are lists of 15 ids, row by row from the top, so a cell is row * 5 + reel. Spins go through the
 * fixture's handler and model, and the popup tests start the popups directly without a spin.
 * Expectations after a wait depend on all the waits before them, so the steps within a test cannot
 * be reordered.
 */
#include "framework/popups/popup_manager.h"
#include "games/slot05/slot5_popups.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Boards written as JSON text cannot use these names, so 1024 there is S.
constexpr int W = 512;
constexpr int S = 1024;

class Slot5Test : public GameTest {
 protected:
  // Plays the second of eight free spins up to its result.
  void EnterFreeSpin(const std::string& members) {
    // The model is set after entering and before time runs on, so the spin that follows counts as
    // a free one. `members` is appended after a comma and must not be empty.
    Enter(5);
    m_model.isFreeSpin.Set(true);
    m_model.freeSpins.Set(8);
    m_model.freeSpinCount.Set(1);
    m_handler.Script(R"("freegame": 1, "freespin": 8, "freeindx": 2, )" + members);
    RunToState(SlotState::ResultState);
  }
};

TEST_F(Slot5Test, WildsAndScattersLightUpFromTheSecondReelWhileTheChainHolds) {
  Enter(5);
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    // Runs at each reel's landing and keeps duplicates: a cell still in ETC_1 at a later landing
    // would be listed twice and fail the comparison.
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.push_back(cell);
  });
  // In the first board reel 0's wild stays dark, cells 1 and 7 light, and reel 3 has neither
  // symbol, so the scatter in cell 4 stays dark. The third shows that reel 0 need not hold either.
  const std::pair<Cells, Cells> cases[] = {
      {{W, W, 1, 1, S, 2, 2, S, 2, 2, 4, 4, 4, 4, 4}, {1, 7}},
      {{S, 1, W, W, W, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {}},
      {{1, S, W, W, W, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {1, 2, 3, 4}},
      {{W, 1, 1, 1, 1, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}, {}},
  };
  // Also with the stop pressed at full speed, when the reels land together.
  for (const bool stopped : {false, true}) {
    for (const auto& [board, expected] : cases) {
      SCOPED_TRACE(testing::PrintToString(board) + (stopped ? ", stopped" : ""));
      SpinTo(board);
      if (stopped) {
        RunFor(0.5);
        m_machine->StopSpin(true);
      }
      RunToState(SlotState::ResultState);
      // Emptying the list here keeps one board's cells out of the next comparison.
      EXPECT_EQ(std::exchange(lit, {}), expected);
    }
  }
}

TEST_F(Slot5Test, PaysComeInGroupsFromTheLargestMultiplierAndTurnedScattersKeepTheirLook) {
  // `pos` is a bit mask of cells: 7 is cells 0 to 2, 224 is 5 to 7 and 7168 is 10 to 12.
  EnterFreeSpin(R"("syms": [1,1024,1,2,4, 2,2560,2,1024,8, 4,4,4608,1,2], "pays": [
      {"line": 0, "pos": 7, "pay": 5}, {"line": 1, "pos": 224, "pay": 10, "mul": 2},
      {"line": 2, "pos": 7168, "pay": 50, "mul": 10}])");
  RunFor(0.5f);
  EXPECT_THAT(CellsIn(SymbolState::ETC_2), ElementsAre(1, 8));
  EXPECT_THAT(CellsIn(SymbolState::HIT), IsEmpty());

  RunFor(2);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(10, 11, 12));
  EXPECT_THAT(CellsIn(SymbolState::NORMAL), ElementsAre(1, 8));
  EXPECT_TRUE(IsPlaying("Mulitply10SFX"));
  RunFor(m_machine->symbolAnimationTime);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(5, 6, 7));
  RunFor(m_machine->symbolAnimationTime);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 2));
  EXPECT_THAT(CellsIn(SymbolState::ETC_3), ElementsAre(1));

  RunToState(SlotState::SpinState);
  EXPECT_EQ(m_machine->winDurationTime, 1);
  // The third of eight spins has started, which leaves 5.
  EXPECT_EQ(m_machine->GetNode().Find("Front/SpinsLeft/Heading")->Get<Text>()->GetText(), "5");
}

// The alpha of a node's own group; 1 without one.
float AlphaOf(const Node& node) {
  const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
  return group ? group->Alpha() : 1;
}

// Of the result popup only the congratulation fades in, over 1 s after 0.5 s; the frame and the
// buttons are there from the start.
TEST_F(Slot5Test, OnlyTheResultsCongratulationFadesIn) {
  Enter(5);
  m_machine->StartRoutine(ShowPopup<Slot5_FreespinsResultPopup>("Slot5FreespinsResultPopup",
                                                                Coins{500}, Coins{100}, 30.0f));
  RunFor(0.25);
  Popup& popup = *PopupManager::Instance().GetPopup<Slot5_FreespinsResultPopup>();
  const Node& cong = *popup.GetNode().Find("Body/Panel/Win");
  EXPECT_EQ(AlphaOf(popup.GetNode()), 1);
  EXPECT_THAT(ShownButtons(popup.GetNode()), testing::Contains("Collect"));
  // Samples fall at 0.25, 0.75, 1.25 and 1.75 s, around a fade that runs from 0.5 to 1.5 s.
  std::vector<float> congAlpha{AlphaOf(cong)};
  for (const double step : {0.5, 0.5, 0.5}) {
    RunFor(step);
    congAlpha.push_back(AlphaOf(cong));
  }
  const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
  EXPECT_THAT(congAlpha, ElementsAre(0, partWay, partWay, 1));
}

// Each form of the free-spin popup plays its own animation once and holds its end; the run's
// result plays nothing on its frame.
TEST_F(Slot5Test, TheFreeSpinFormsPlayTheirAnimationOnceAndTheResultNone) {
  Enter(5);
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot5_FreespinsPopup>("Slot5FreespinsPopup", false, 8, 30.0f)),
              ElementsAre("freeSpin", "freeSpin"));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot5_FreespinsPopup>("Slot5FreespinsPopup", true, 4, 30.0f)),
      ElementsAre("extra", "extra"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot5_FreespinsResultPopup>(
                  "Slot5FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

TEST_F(Slot5Test, TheRunPopupsAreKeptUnderTheGamesIds) {
  Enter(5);
  ExpectPopupsKeptUntilExit({"Slot5FreespinsPopup", "Slot5FreespinsResultPopup"});
}

}  // namespace
}  // namespace lumora
