#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot04/slot4_popups.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

class Slot4Test : public GameTest {
 protected:
  using Sounds = std::vector<std::string>;

  Slot4Test() {
    Enter(4);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this] { Listen(); });
  }

  Sounds LandingSoundsOf(const Cells& board, bool forceStop = false) {
    SpinTo(board);
    if (forceStop) {
      EXPECT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
      m_machine->StopSpin(true);
    }
    RunToState(SlotState::IdleState);
    return std::exchange(m_heard, {});
  }

 private:
  void Listen() {
    if (IsPlaying("stopSFX")) m_heard.push_back("stop");
    if (IsPlaying("ScatterWaitSFX")) m_heard.push_back("scatter");
    for (int i = 0; i < 3; ++i) {
      if (IsPlaying("WildSFXList", i)) m_heard.push_back("wild" + std::to_string(i + 1));
    }
    SoundManager::Instance().StopFxAll();
  }

  Sounds m_heard;
};

TEST_F(Slot4Test, TheMiddleRowChoosesEachReelsLandingSound) {
  const std::pair<Cells, Sounds> cases[] = {
      {{1, 1, 1, 16, 32, 16, 1, 1, 1}, {"wild1", "wild2", "wild3"}},
      {{1, 1, 1, 2, 2, 32, 1, 1, 1}, {"stop", "stop", "wild1"}},
      {{1, 1, 1, 64, 64, 2, 1, 1, 1}, {"scatter", "scatter", "stop"}},
      {{1, 1, 1, 16, 64, 64, 1, 1, 1}, {"wild1", "stop", "stop"}},
      {{16, 64, 32, 1, 2, 4, 64, 16, 64}, {"stop", "stop", "stop"}},
  };
  for (const auto& [board, sounds] : cases) EXPECT_EQ(LandingSoundsOf(board), sounds);
  EXPECT_THAT(LandingSoundsOf({1, 1, 1, 64, 16, 32, 1, 1, 1}, /*forceStop=*/true),
              ElementsAre("stop", "stop", "stop"));
}

TEST_F(Slot4Test, ABigWinLeavesItsAmountToThePopupAndIsPaidAfterIt) {
  SpinTo({1, 2, 4, 8, 8, 8, 2, 4, 1}, R"("pays": [{"line": 1, "pos": 56, "pay": 400}])");
  RunToState(SlotState::ResultState);
  m_handler.TakeLog();
  RunFor(ScriptedHandler::kPopupSeconds / 2);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(3, 4, 5));
  EXPECT_FALSE(IsPlaying("winSFX"));
  EXPECT_THAT(m_handler.TakeLog({"win", "popup", "earn"}), ElementsAre("popup big win 400"));
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}), ElementsAre("earn 400"));
}

// Only a stop during its own result cuts a win display short.
TEST_F(Slot4Test, ASkippedResultLeavesTheNextWinDisplayWhole) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;
  const auto secondsOfResult = [this](bool skipped) {
    SpinTo({1, 2, 4, 1, 1, 1, 2, 4, 1}, R"("pays": [{"line": 1, "pos": 56, "pay": 5}])");
    RunToState(SlotState::ResultState);
    const double start = Clock::Time();
    if (skipped) {
      RunFor(0.5);
      m_machine->StopSpin(true);
    }
    RunToState(SlotState::EndResultState);
    const double seconds = Clock::Time() - start;
    RunToState(SlotState::IdleState);
    return seconds;
  };
  EXPECT_LT(secondsOfResult(/*skipped=*/true), 1.0);
  EXPECT_GE(secondsOfResult(/*skipped=*/false), m_machine->winDurationTime);
}

// The alpha of a node's own group; 1 without one.
float AlphaOf(const Node& node) {
  const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
  return group ? group->Alpha() : 1;
}

// Of the result popup only the congratulation fades in, over 1 s after 0.5 s; the frame and the
// buttons are there from the start.
TEST_F(Slot4Test, OnlyTheResultsCongratulationFadesIn) {
  m_machine->StartRoutine(ShowPopup<Slot4_FreespinsResultPopup>("Slot4FreespinsResultPopup",
                                                                Coins{500}, Coins{100}, 30.0f));
  RunFor(0.25);
  Popup& popup = *PopupManager::Instance().GetPopup<Slot4_FreespinsResultPopup>();
  const Node& cong = *popup.GetNode().Find("Body/Panel/Win");
  EXPECT_EQ(AlphaOf(popup.GetNode()), 1);
  EXPECT_THAT(ShownButtons(popup.GetNode()), testing::Contains("Collect"));
  std::vector<float> congAlpha{AlphaOf(cong)};
  for (const double step : {0.5, 0.5, 0.5}) {
    RunFor(step);
    congAlpha.push_back(AlphaOf(cong));
  }
  const auto partWay = testing::AllOf(testing::Gt(0.f), testing::Lt(1.f));
  EXPECT_THAT(congAlpha, ElementsAre(0, partWay, partWay, 1));
}

// The start popup's effect is held unseen for the first 0.05 s of its "win", then shown at once.
TEST_F(Slot4Test, TheStartPopupShowsAFewFramesIntoItsEffect) {
  Ref<Slot4_FreespinsPopup> shown;
  m_machine->StartRoutine(
      ShowPopupWith<Slot4_FreespinsPopup>("Slot4FreespinsPopup", [&](Slot4_FreespinsPopup& popup) {
        popup.Init(false, 30.0f);
        shown = popup;
      }));
  ASSERT_TRUE(RunUntil([&] { return bool(shown); }, 1));
  std::vector<float> alphas{AlphaOf(shown->GetNode())};
  for (const double step : {0.03, 0.04}) {
    RunFor(step);
    alphas.push_back(AlphaOf(shown->GetNode()));
  }
  EXPECT_THAT(alphas, ElementsAre(0, 0, 1));
}

// The start and the spins added play "win" once and then "loop" for as long as they are shown;
// the run's result plays nothing on its frame.
TEST_F(Slot4Test, OnlyTheFreeSpinPopupPlaysItsEffect) {
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot4_FreespinsPopup>("Slot4FreespinsPopup", isExtra, 30.0f)),
                ElementsAre("win", "loop"))
        << isExtra;
  }
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot4_FreespinsResultPopup>(
                  "Slot4FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

// The run's popups are kept under the game's own ids, and dropped as the game is left.
TEST_F(Slot4Test, TheRunPopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit({"Slot4FreespinsPopup", "Slot4FreespinsResultPopup"});
}

}  // namespace
}  // namespace lumora
