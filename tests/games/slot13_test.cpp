#include "games/slot13/slot13.h"

#include <fmt/format.h>

#include "framework/popups/popup_manager.h"
#include "games/slot13/slot13_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/text.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = 32768;  // The medal, a scatter.
constexpr int X3 = 4096;  // The ×3 hammer.

// The middle row pays three jacks, the third of them a ×3 hammer: 100 before it, 300 after.
const std::vector<int> kHammerRow = {8, 16, 64, 32, 4, 1, 1, X3, 2, 128, 2, 4, 128, 16, 64};
constexpr int kMiddleRowOfThree = 0b111 << 5;  // The first three cells of the middle row.

std::string Pay(int line, Coins pay, Coins ori, int multiply, int cells = kMiddleRowOfThree) {
  return fmt::format(R"({{"line": {}, "pay": {}, "ori": {}, "mul": {}, "pos": {}}})", line, pay,
                     ori, multiply, cells);
}

std::string Pays(const std::vector<std::string>& pays) {
  return fmt::format(R"("pays": [{}])", fmt::join(pays, ","));
}

class Slot13Test : public GameTest {
 protected:
  Slot13Test() {
    Enter(13);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  // Starts the spin, and comes back in its result with the log of the spin emptied.
  void SpinToResult(const Cells& board, const std::string& members = "") {
    SpinTo(board, members);
    RunToState(SlotState::EndSpinState);
    m_handler.TakeLog();
    RunToState(SlotState::ResultState);
  }

  Slot13& Machine() { return *m_machine.As<Slot13>(); }

  std::vector<int> LitBoxes() const {
    std::vector<int> cells;
    const Node& boxes = *m_machine->GetNode().Find("Stage/Board/HitBoxs");
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) {
        // Rows of a pay count from the bottom, cells from the top.
        if (boxes.Child(reel).Child(row).IsActiveSelf()) cells.push_back((2 - row) * 5 + reel);
      }
    }
    std::ranges::sort(cells);
    return cells;
  }

  Color LineColor(int line) const { return m_machine->paylines().As<Paylines>()->colors.at(line); }

  std::vector<int> m_litCells;  // Medals as their reels land.
};

TEST_F(Slot13Test, AMultipliedWinIsReportedBeforeItsMultiplierAndThenAsTheTotal) {
  // With a multiplier step the first report lacks the gain; without one it is the total already,
  // and the second must not add the gain again.
  const std::pair<ResultMultiplyAnimationType, std::vector<std::string>> cases[] = {
      {ResultMultiplyAnimationType::SYMBOL, {"win 100", "win 300"}},
      {ResultMultiplyAnimationType::NONE, {"win 300", "win 300"}}};
  for (const auto& [multiplyType, reports] : cases) {
    m_machine->multiplyType = multiplyType;
    SpinToResult(kHammerRow, Pays({Pay(1, 300, 100, 3)}));
    RunToState(SlotState::IdleState);
    std::vector<std::string> log = reports;
    log.push_back("earn 300");
    EXPECT_EQ(m_handler.TakeLog({"win", "earn"}), log) << EnumName(multiplyType);
  }
}

TEST_F(Slot13Test, TheMultiplierStepLightsTheHammerOfTheMultipliedLine) {
  // On the top row, so that the multipliers' grid must read the rows the right way up.
  std::vector<int> multipliers;
  m_machine->onStartMultiplyEffect.Subscribe(this, [&](const MultiplyHitData& step) {
    for (const auto& [reel, group] : step.datas.value()) {
      for (const MultiplyData& data : group.datas) multipliers.push_back(data.multiplyValue);
    }
  });
  SpinToResult({1, 1, X3, 2, 128, 8, 16, 64, 32, 4, 2, 4, 128, 16, 64},
               Pays({Pay(0, 300, 100, 3, 0b111)}));
  RunFor(1.2);
  EXPECT_THAT(CellsIn(SymbolState::MULTIPLY), IsEmpty());  // The win display comes first.
  RunFor(0.8);
  EXPECT_THAT(CellsIn(SymbolState::MULTIPLY), ElementsAre(2));
  EXPECT_THAT(multipliers, ElementsAre(3));
}

TEST_F(Slot13Test, TheStopButtonSkipsAPlainWinButNotAMultipliedOne) {
  const std::pair<std::string, bool> cases[] = {{Pay(1, 100, 100, 0), false},
                                                {Pay(1, 300, 100, 3), true}};
  for (const auto& [pay, stillShown] : cases) {
    SpinToResult(kHammerRow, Pays({pay}));
    m_machine->StopSpin(true);
    RunFor(0.8);
    EXPECT_EQ(m_machine->GetCurrentState() == SlotState::ResultState, stillShown) << pay;
    RunToState(SlotState::IdleState);
  }
}

TEST_F(Slot13Test, WhatMakesAResultMultipliedAndWhichMultiplierSounds) {
  struct Case {
    std::vector<std::string> pays;
    bool isMultiple;
    Coins multiple;
  };
  const Case cases[] = {
      {{}, false, 1},
      // Off the lines nothing counts, however it pays.
      {{Pay(-1, 300, 100, 3)}, false, 1},
      // The last pay with a known multiplier chooses it.
      {{Pay(0, 40, 20, 2), Pay(1, 400, 100, 4), Pay(2, 60, 20, 3)}, true, 3},
      // A multiplier that no hammer has is multiplied all the same, but plainly shown.
      {{Pay(1, 500, 100, 5)}, true, 1},
      {{Pay(1, 200, 100, 1)}, true, 1},
  };
  for (const Case& each : cases) {
    SpinToResult(kHammerRow, Pays(each.pays));
    EXPECT_EQ(Machine().IsMultiple(), each.isMultiple) << testing::PrintToString(each.pays);
    EXPECT_EQ(Machine().GetMultiple(), each.multiple) << testing::PrintToString(each.pays);
    RunToState(SlotState::IdleState);
  }
}

TEST_F(Slot13Test, TheHammersSoundByTheLastMultiplierInPayOrder) {
  SpinToResult(kHammerRow, Pays({Pay(1, 300, 100, 3), Pay(0, 40, 20, 2, 0b111)}));
  RunFor(0.1);
  EXPECT_TRUE(IsPlaying("WildSymbolSFX", 0));
  EXPECT_FALSE(IsPlaying("WildSymbolSFX", 1));
}

TEST_F(Slot13Test, MultipliedLinesTurnRedInTheReplayAndBoxesLightThePayShown) {
  SpinToResult(kHammerRow, Pays({Pay(1, 300, 100, 3), Pay(-1, 90, 30, 3, 1 << 14),
                                 Pay(2, 10, 10, 0, 0b111 << 10)}));
  RunFor(0.5);
  // The win display boxes the cells of the lines, and the lines are still white.
  EXPECT_THAT(LitBoxes(), ElementsAre(5, 6, 7, 10, 11, 12));
  EXPECT_EQ(LineColor(1), kWhite);

  RunToState(SlotState::IdleState);
  RunFor(0.1);
  EXPECT_THAT(LitBoxes(), ElementsAre(5, 6, 7));  // The first pay of the replay.
  EXPECT_EQ(LineColor(1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(LineColor(2), kWhite);
  EXPECT_EQ(LineColor(0), kWhite);

  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
  RunFor(0.1);
  EXPECT_THAT(LitBoxes(), IsEmpty());
  EXPECT_EQ(LineColor(1), kWhite);
}

TEST_F(Slot13Test, AMedalLightsWhileAtMostOneEarlierReelWentWithout) {
  // Reels counted from 1: medals on 1, 2 and 3; on 3 alone; on 1 and 3; on 1, 4 and 5.
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{S, S, S, 8, 16}, {0, 1, 2}},
      {{1, 2, S, 8, 16}, {}},
      {{S, 2, S, 8, 16}, {0, 2}},
      {{S, 2, 4, S, S}, {0}},
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(m_litCells, {}), lit) << testing::PrintToString(topRow);
  }
}

TEST_F(Slot13Test, AJackpotIsItsPopupAloneWithoutTheWinDisplay) {
  SpinToResult({512, 1, 2, 4, 8, 16, 2, 512, 8, 16, 1, 4, 8, 16, 512},
               R"("jackpot": 1, "pays": [{"line": -1, "pay": 5000, "pos": 16513}])");
  RunToState(SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog({"popup", "win", "earn"}),
              ElementsAre("popup jackpot 5000", "popup closed", "earn 5000"));
}

// The popups' arts are still: nothing plays on their bodies, during the opening or after it.
TEST_F(Slot13Test, ThePopupsArtsAreStill) {
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot13_FreespinsPopup>("Slot13FreespinsPopup", false, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot13_FreespinsPopup>("Slot13FreespinsPopup", true, 30.0f)),
      testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot13_FreeSpinsResultPopup>(
                  "Slot13FreespinsResultPopup", Coins{500}, Coins{100}, 30.0f)),
              testing::Each(""));
}

// The run's popups as the machine opens them from their values: the start stops the music for its
// fanfare and brings the free-spin music as it closes; the result ends the run with the panel put
// back.
TEST_F(Slot13Test, TheRunsPopupsOpenWithTheirSoundsAndMusic) {
  SoundManager& sound = SoundManager::Instance();
  const Node& freePanel = *m_machine->GetNode().Find("Front/FreeInfo");
  ASSERT_TRUE(sound.HasBGM());
  SpinTo({S, 1, 2, 4, S, /**/ 8, 16, S, 32, 64, /**/ 1, 2, 4, 8, 16},
         R"("freegame": 1, "freespin": 1, "freeindx": 0)");
  m_handler.Script(R"("syms": [1,2,4,8,16, 1,2,4,8,16, 1,2,4,8,16], "freegame": 1, "freespin": 1,
                      "freeindx": 1, "totwin": 0)");
  ASSERT_TRUE(
      RunUntil([] { return bool(PopupManager::Instance().GetPopup<Slot13_FreespinsPopup>()); },
               /*limit=*/20));
  EXPECT_FALSE(sound.HasBGM());
  EXPECT_TRUE(IsPlaying("FreegameStep2"));
  ASSERT_TRUE(RunUntil([] { return !PopupManager::Instance().GetPopup<Slot13_FreespinsPopup>(); },
                       /*limit=*/40));
  RunFor(0.5f);
  EXPECT_TRUE(sound.HasBGM());

  ASSERT_TRUE(RunUntil(
      [] { return bool(PopupManager::Instance().GetPopup<Slot13_FreeSpinsResultPopup>()); }, 60));
  EXPECT_TRUE(freePanel.IsActiveSelf());
  EXPECT_FALSE(sound.HasBGM());
  EXPECT_TRUE(IsPlaying("TotalPopupSFX"));
  ASSERT_TRUE(RunUntil(
      [] { return !PopupManager::Instance().GetPopup<Slot13_FreeSpinsResultPopup>(); }, 40));
  RunFor(0.5f);
  EXPECT_FALSE(freePanel.IsActiveSelf());
}

// The run's popups are kept under the game's own ids, and dropped as the game is left.
TEST_F(Slot13Test, TheRunPopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit({"Slot13FreespinsPopup", "Slot13FreespinsResultPopup"});
}

// The result shows its amount before writing it, so it counts up also after a run that won
// nothing.
TEST_F(Slot13Test, TheResultCountsUpAfterARunThatWonNothing) {
  const Ref<AnimatedNumberCount> counter =
      ResultCounterAfterARunThatWonNothing<Slot13_FreeSpinsResultPopup>(
          "Slot13FreespinsResultPopup");
  ASSERT_TRUE(counter);
  EXPECT_TRUE(counter->inRunning());
  EXPECT_NE(counter->text()->GetText(), "500");
  RunFor(1.5f);
  EXPECT_EQ(counter->text()->GetText(), "500");
}

}  // namespace
}  // namespace lumora
