#include "games/slot30/slot30.h"

#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "games/slot30/slot30_popups.h"
#include "platform/services/facebook.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;

constexpr int S = 4096;  // The scatter.

class Slot30Test : public GameTest {
 protected:
  Slot30Test() {
    Enter(30);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
      if (IsPlaying("sfxScatter")) m_soundedReels.push_back(reelIndex);
    });
  }

  Slot30& Machine() { return *m_machine.As<Slot30>(); }
  std::string Status() const {
    return m_machine->GetNode().Find("Front/PayInfo/Status")->Get<Text>()->GetText();
  }

  std::vector<int> m_litCells;
  std::vector<int> m_soundedReels;  // Those on which the compass sound was playing as they landed.
};

TEST_F(Slot30Test, ARetriggerAwardsSpinsByTheReelsThatShowedACompass) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 5}, {3, 8}, {4, 15}, {5, 20}, {6, 6}};
  for (const auto& [reels, award] : cases)
    EXPECT_EQ(Slot30::ExtraSpinsAward(reels), award) << reels;
}

TEST_F(Slot30Test, TheAwardArtIsThatOfTheExactCountOrNone) {
  const std::pair<int, int> cases[] = {{5, 0}, {8, 1}, {15, 2}, {20, 3}, {3, -1}, {10, -1}};
  for (const auto& [spins, art] : cases) EXPECT_EQ(AwardArtOf(spins), art) << spins;
}

TEST_F(Slot30Test, ThePanelTellsThePayBeforeItsMultiplier) {
  EXPECT_EQ(Slot30::PayInfoText(1000, 1000), "1,000");
  EXPECT_EQ(Slot30::PayInfoText(3000, 1000), "1,000 (x3)");
  EXPECT_EQ(Slot30::PayInfoText(300, 0), "0 (x0)");
}

TEST_F(Slot30Test, CompassesLightByTheirCountInTheBaseGame) {
  // Counted from 1: reels 1 to 3 always, reel 4 from the second compass, reel 5 from the third.
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{1, 2, 4, S, S}, {}},
      {{S, 2, 4, S, S}, {0, 3, 4}},
      {{S, 2, S, 8, S}, {0, 2, 4}},
      {{1, 2, S, S, 16}, {2, 3}},
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(std::exchange(m_litCells, {}), lit) << testing::PrintToString(topRow);
    EXPECT_EQ(Machine().nScatterCnt, std::ranges::count(topRow, S));
  }
}

// A compass that counts but is not marked, such as the first one on the fourth reel, is silent.
TEST_F(Slot30Test, OnlyAReelThatMarksACompassSoundsIt) {
  const std::pair<std::vector<int>, bool> cases[] = {
      {{1, 2, 4, S, 16}, false},
      {{1, 2, S, 8, 16}, true},
  };
  for (const auto& [topRow, sounds] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    SpinTo(board);
    RunToState(SlotState::IdleState);
    RunFor(3);
    EXPECT_EQ(!std::exchange(m_soundedReels, {}).empty(), sounds) << testing::PrintToString(topRow);
  }
}

// Compasses that pay off the lines are lit by their own display; the replay that follows passes
// over their pay, and each turn starts from plain symbols.
TEST_F(Slot30Test, TheReplayOfAPayOffTheLinesLeavesPlainSymbols) {
  const Cells board = {S, 2, S, 8, S, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(board, R"("pays": [{"line": -1, "pay": 50, "ori": 50, "mul": 0, "pos": 21}])");
  RunToState(SlotState::ResultState);
  RunFor(0.2);
  EXPECT_THAT(CellsIn(SymbolState::HIT), ElementsAre(0, 2, 4));
  RunToState(SlotState::IdleState);
  RunFor(0.1);
  EXPECT_THAT(CellsIn(SymbolState::HIT), testing::IsEmpty());
}

TEST_F(Slot30Test, TheStatusLineGreetsFirstAndThenTellsTheBetMultiplier) {
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(board);
  RunFor(0.1);
  EXPECT_EQ(Status(), "GOOD LUCK!");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Status(), "PRESS SPIN TO PLAY");
  SpinTo(board);
  RunFor(0.1);
  // The fixture's total bet is a line bet of 10 on three lines.
  EXPECT_EQ(Status(), "BET MULTIPLIER 0");
}

// Only a player who can share is offered the share button and the tick that makes collecting
// share too.
TEST_F(Slot30Test, AGuestSeesNeitherTheShareButtonNorTheTick) {
  const auto offered = [this] {
    m_machine->StartRoutine(ShowNewPopup<Slot30_FreespinsResultPopup>(
        *m_machine, "FreespinsResultPopup", Coins{500}, 30.0f));
    RunFor(1);
    Popup& popup = *PopupManager::Instance().GetPopup(0);
    const auto shown = [&popup](const std::string& button) {
      return popup.GetNode().Find("Body/Panel/Buttons/" + button)->IsActiveSelf();
    };
    std::vector<bool> buttons = {shown("Share"), shown("Tick"), shown("Collect")};
    popup.Close();
    RunFor(1);
    return buttons;
  };
  ASSERT_TRUE(User::Me().IsGuest());
  EXPECT_THAT(offered(), ElementsAre(false, false, true));
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
  EXPECT_THAT(offered(), ElementsAre(true, true, true));
}

}  // namespace
}  // namespace lumora
