#include "games/slot78/slot78.h"

#include <string>
#include <vector>

#include "app/core/requests/lm_http.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int W = 1024;  // The lantern wild.
constexpr int B = 512;   // The bubble, whose face the answer names.
constexpr int C = 64;    // A crab.

// A pay of crabs on the middle row over the first three reels.
constexpr char kMiddleCrabs[] = R"("pays": [{"line": 1, "pay": 80, "pos": 224}])";

std::string Extras(int face, const std::vector<int>& cells) {
  std::string text = R"("extras": [)" + std::to_string(face);
  for (const int cell : cells) text += "," + std::to_string(cell);
  return text + "]";
}

// The 15 cells of `extras`, with a 1 on each reel that is marked.
std::vector<int> Marks(const std::vector<int>& reels) {
  std::vector<int> cells(15, 0);
  for (const int reel : reels) cells[5 + reel] = 1;
  return cells;
}

class Slot78Test : public GameTest {
 protected:
  Slot78Test() { Enter(78); }
  Slot78& Machine() { return *m_machine.As<Slot78>(); }
  // The ids of a reel's rows, from the top, sticky symbols included.
  std::vector<int> Column(int reel) const {
    const Cells ids = ShownIds();
    return {ids[reel], ids[5 + reel], ids[10 + reel]};
  }
  void PlayResult(const Cells& board, const std::string& members) {
    SpinTo(board, members);
    RunToState(SlotState::ResultState);
  }
};

struct ExpansionCase {
  const char* name;
  std::vector<int> board;
  std::vector<int> marked;
  bool paysOnReel1;
  std::vector<int> column1;  // What reel 1 shows once the result is presented.
};

// Server order: the top row first.
TEST_F(Slot78Test, AMarkedReelThatAPayTouchesTurnsWildWholly) {
  const ExpansionCase cases[] = {
      {"a lantern at the top",
       {1, W, 2, 4, 8, C, C, C, 2, 4, 1, 2, 4, 8, 16},
       {1},
       true,
       {W, W, W}},
      {"no lantern: it grows from the bottom",
       {1, 2, 2, 4, 8, C, C, C, 2, 4, 1, 16, 4, 8, 16},
       {1},
       true,
       {W, W, W}},
      {"no pay touches it", {1, W, 2, 4, 8, 2, 8, 4, 2, 4, 1, 2, 4, 8, 16}, {1}, false, {W, 8, 2}},
      {"not marked", {1, W, 2, 4, 8, C, C, C, 2, 4, 1, 2, 4, 8, 16}, {3}, true, {W, C, 2}},
  };
  for (const ExpansionCase& c : cases) {
    PlayResult(c.board,
               Extras(4, Marks(c.marked)) + "," + (c.paysOnReel1 ? kMiddleCrabs : R"("pays": [])"));
    RunFor(2);
    EXPECT_EQ(Column(1), c.column1) << c.name;
    EXPECT_TRUE(Machine().stickyWilds().empty()) << c.name << ": the moving wilds went back";
    RunToState(SlotState::IdleState);
  }
}

// A reel with neither a lantern nor a mark has no start row: nothing on it is touched, not even the
// hidden row below the window, which keeps the look it landed with.
TEST_F(Slot78Test, AReelWithoutALanternOrAMarkIsLeftAlone) {
  PlayResult({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2}, Extras(4, Marks({})));
  const Reel& reel = m_machine->reelController()->GetReel(2);
  const SymbolState below = reel.GetSymbolIncludeExtraSymbols(0).GetState();
  ASSERT_NE(below, SymbolState::NORMAL);
  RunToState(SlotState::IdleState);
  EXPECT_EQ(reel.GetSymbolIncludeExtraSymbols(0).GetState(), below);
}

// The wilds stand as sticky wilds through the wins, and the next spin leaves wilds beneath them.
TEST_F(Slot78Test, GrownWildsStayUntilTheNextSpin) {
  PlayResult({1, W, 2, 4, 8, C, C, C, 2, 4, 1, 2, 4, 8, 16},
             Extras(4, Marks({1})) + "," + kMiddleCrabs);
  RunToState(SlotState::IdleState);
  const Reel& reel = m_machine->reelController()->GetReel(1);
  EXPECT_EQ(Column(1), (std::vector<int>{W, W, W}));
  EXPECT_TRUE(reel.IsStickySymbol(0));
  EXPECT_TRUE(reel.IsStickySymbol(1));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(reel.GetSymbol(row).ID(), W) << row;
  SpinTo({1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
  Step(2);  // Into the spin's own state.
  EXPECT_FALSE(reel.ContainsStickySymbols());
}

// The rows turn wild away from the start row: from the top down for a lantern at the top or in
// the middle, from the bottom up for one at the bottom or none; a row that shows the lantern
// already is passed over.
TEST_F(Slot78Test, TheReelFillsAwayFromTheLantern) {
  const auto fillOrder = [&](const Cells& board) {
    PlayResult(board, Extras(4, Marks({1})) + "," + kMiddleCrabs);
    std::vector<int> order;  // Rows from the bottom, in the order they turned wild.
    const Reel& reel = m_machine->reelController()->GetReel(1);
    EXPECT_TRUE(RunUntil([&] {
      for (int row = 0; row < 3; ++row) {
        if (reel.IsStickySymbol(row) && std::ranges::find(order, row) == order.end()) {
          order.push_back(row);
        }
      }
      return m_machine->GetCurrentState() == SlotState::IdleState;
    }));
    return order;
  };
  EXPECT_EQ(fillOrder({1, W, 2, 4, 8, C, C, C, 2, 4, 1, 2, 4, 8, 16}), (std::vector<int>{1, 0}));
  EXPECT_EQ(fillOrder({1, 2, 2, 4, 8, C, C, C, 2, 4, 1, W, 4, 8, 16}), (std::vector<int>{1, 2}));
  EXPECT_EQ(fillOrder({1, 2, 2, 4, 8, C, C, C, 2, 4, 1, 16, 4, 8, 16}),
            (std::vector<int>{0, 1, 2}));
}

// The bubble shows the face that the first entry names; an answer of that entry alone grows
// nothing.
TEST_F(Slot78Test, TheBubbleShowsTheAnswersFace) {
  PlayResult({1, 2, 4, 8, 16, B, B, B, 2, 4, 1, W, 4, 8, 16}, R"("extras": [128])");
  RunToState(SlotState::IdleState);
  EXPECT_EQ(Column(1), (std::vector<int>{2, 128, W}));
  EXPECT_FALSE(m_machine->reelController()->GetReel(1).ContainsStickySymbols());
}

// An entry of another type reads as 0, which is no symbol: the bubble shows what it shows without
// an answer, and nothing faults.
TEST_F(Slot78Test, AFaceThatIsNoSymbolIsNotShown) {
  PlayResult({1, 2, 4, 8, 16, B, B, B, 2, 4, 1, W, 4, 8, 16}, R"("extras": [987654])");
  RunToState(SlotState::IdleState);
  EXPECT_NE(Column(1)[1], 0);
}

TEST_F(Slot78Test, TheFrameLightsWhileItsSymbolIsHit) {
  PlayResult({1, 2, 4, 8, 16, C, C, C, 2, 4, 1, 2, 4, 8, 16}, kMiddleCrabs);
  const Ref<Symbol> crab = m_machine->reelController()->GetReel(0).FindSymbol(1);
  ASSERT_TRUE(crab);
  const Ref<Node> frame = crab->GetNode().Find("Frame");
  ASSERT_TRUE(frame);
  crab->SetState(SymbolState::HIT);
  EXPECT_TRUE(frame->IsActiveSelf());
  crab->SetState(SymbolState::NO_HIT);
  EXPECT_FALSE(frame->IsActiveSelf());
}

class Slot78ReentryTest : public GameTest {};

// Back into a run: no intro, the reels at once, the night's look and the free-spin mode.
TEST_F(Slot78ReentryTest, ARunThatIsEnteredAgainShowsTheNightAtOnce) {
  Enter(78, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 250)");
  EXPECT_EQ(m_model.mode.Get(), "freegame");
  for (const Ref<Reel>& reel : m_machine->reelController()->Reels()) {
    EXPECT_TRUE(reel->GetNode().IsActiveSelf());
  }
  const Ref<Skeleton> bg = m_machine->GetNode().Find("Bg")->Get<Skeleton>();
  ASSERT_TRUE(bg && bg->Current());
  EXPECT_EQ(bg->Current()->Name(), "B_idle");
}

// Both popups stand still until their buttons pop in, and loop "loop" from then on.
TEST_F(Slot78Test, ThePopupsLoopOnceTheirButtonsAreIn) {
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot78_FreespinsPopup>(
                  std::string(Slot78::FREESPINS_POPUP_ID), /*isExtra=*/false, 30.0f)),
              testing::ElementsAre("", "loop"));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot78_TotalPopup>(
                  std::string(Slot78::TOTAL_POPUP_ID), Coins{5'000}, Coins{10}, 30.0f)),
              testing::ElementsAre("", "loop"));
}

// While a share of the run's total is under way neither of its buttons takes a press; the popup
// closes once the share has answered.
TEST_F(Slot78Test, AShareOfTheTotalLeavesNoButtonToPress) {
  // Signed in with the social network, so that the share is posted and waits for its answer.
  SignInWithSharesThatWait();
  const RoutineHandle showing = m_machine->StartRoutine(ShowPopup<Slot78_TotalPopup>(
      std::string(Slot78::TOTAL_POPUP_ID), Coins{5'000}, Coins{10}, 30.0f));
  RunFor(2);
  const Ref<Slot78_TotalPopup> popup = PopupManager::Instance().GetPopup<Slot78_TotalPopup>();
  ASSERT_TRUE(popup);
  ASSERT_THAT(ShownButtons(popup->GetNode()), testing::ElementsAre("Share", "Collect"));
  EXPECT_TRUE(IsButtonUsable(popup->GetNode(), "Collect"));
  popup->Share();
  ASSERT_TRUE(popup->GetNode().IsActiveInScene()) << "the share has not answered yet";
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Collect"));
  EXPECT_FALSE(IsButtonUsable(popup->GetNode(), "Share"));
  EXPECT_TRUE(RunUntil([&] { return !showing.IsRunning(); }, 5));
}

}  // namespace
}  // namespace lumora
