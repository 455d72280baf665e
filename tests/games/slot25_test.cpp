#include "games/slot25/slot25.h"

#include <algorithm>
#include <set>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "games/slot25/slot25_displays.h"
#include "games/slot25/slot25_popups.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/app/screen/slot_ui.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int B = 131088;  // A fish of colour 2.
constexpr int S = 1024;
constexpr int S2 = 132096;
constexpr int kWild2 = 131584;

class Slot25Test : public GameTest {
 protected:
  Slot25Test() { Enter(25); }

  // The reels of the progressive blaze that show, in order.
  std::vector<int> LitReels() const {
    const Ref<Node> reels = m_machine->GetNode().Find("Stage/Board/ReelPellix");
    std::vector<int> shown;
    for (int reel = 0; reel < 5; ++reel) {
      if (reels->Child(reel).IsActiveSelf()) shown.push_back(reel);
    }
    return shown;
  }
  // Wins a tier on three full reels, closes its popup, and lets the blink of the three reels
  // (2 s lit, 2 s out) go on until they light for the second time.
  void BlinkUntilItLightsAgain() {
    SpinTo(FullReels({0, 1, 2}));
    ASSERT_TRUE(RunUntil(
        [] {
          return static_cast<bool>(PopupManager::Instance().GetPopup<Slot25_ProgressivePopup>());
        },
        /*limit=*/30));
    RunFor(1.1);
    PopupManager::Instance().GetPopup<Slot25_ProgressivePopup>()->Close();
    int changes = 0;
    bool wasLit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          const bool isLit = !LitReels().empty();
          if (isLit != wasLit) ++changes;
          wasLit = isLit;
          return changes == 3;
        },
        /*limit=*/10));
  }
  Slot25_JackpotHUD& Hud() const {
    return *m_machine->GetNode().GetInChildren<Slot25_JackpotHUD>();
  }
  // A board of plain symbols with these cells set, by reel and row from the top.
  static Cells Board(std::initializer_list<std::pair<int, int>> cells, int id) {
    Cells board(25, 1);
    for (const auto& [reel, row] : cells) board[row * 5 + reel] = id;
    return board;
  }
  // Whole windows of colour 2 on these reels.
  static Cells FullReels(std::initializer_list<int> reels) {
    Cells board(25, 2);
    for (const int reel : reels) {
      for (int row = 1; row <= 3; ++row) board[row * 5 + reel] = B;
    }
    return board;
  }
};

// Full reels count in a row from the first only, and only by the three rows of their window.
TEST_F(Slot25Test, FullReelsCountInARowFromTheLeft) {
  Cells outerOnly(25, 2);
  for (int reel = 0; reel < 5; ++reel) outerOnly[reel] = outerOnly[20 + reel] = B;
  outerOnly[5] = outerOnly[10] = B;  // Reel 0 has two in its window.
  const struct {
    Cells board;
    int count;
  } cases[] = {
      {FullReels({0, 1, 3}), 2},
      {FullReels({1, 2, 3, 4}), 0},
      {FullReels({0, 1, 2}), 3},
      {FullReels({0, 1, 2, 3, 4}), 5},
      {outerOnly, 0},
  };
  for (const auto& [board, count] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(static_cast<Slot25&>(*m_machine).pellixCount(), count);

    // A forced stop counts again over the result's columns, from the top.
    SharedList<SharedList<int>> columns;
    for (int reel = 0; reel < 5; ++reel) {
      SharedList<int> column;
      for (int row = 0; row < 5; ++row) column.push_back(board[row * 5 + reel]);
      columns.push_back(column);
    }
    EXPECT_EQ(Slot25::CountFullReels(columns), count);
  }
  // Any id with the flag and a base id is of colour 2; the flag alone is not.
  EXPECT_TRUE(Slot25::IsColor2(kWild2));
  EXPECT_FALSE(Slot25::IsColor2(Slot25::SYMBOL_COLOR2));
}

// A scatter in the window lights while three reels with one can still be reached; both colours
// are scatters.
TEST_F(Slot25Test, ScattersLightWhileThreeCanStillLand) {
  const struct {
    Cells board;
    std::set<int> lit;
  } cases[] = {
      {Board({{0, 1}, {1, 2}, {2, 3}}, S), {5, 11, 17}},
      {Board({{3, 2}}, S), {}},
      {Board({{0, 2}, {4, 2}}, S), {10}},
      {Board({{0, 2}, {2, 2}, {4, 2}}, S2), {10, 12, 14}},
      // The outer rows are never looked at.
      {Board({{0, 0}, {1, 4}, {2, 2}}, S), {12}},
  };
  std::set<int> seen;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) seen.insert(cell);
  });
  for (const auto& [board, lit] : cases) {
    SCOPED_TRACE(testing::PrintToString(board));
    seen.clear();
    SpinTo(board);
    RunToState(SlotState::IdleState);
    EXPECT_EQ(seen, lit);
  }
}

// The top tier leaves the turns' panels as they are; another tier stands alone. Either way its
// arrow runs to its place, until the reels start again.
TEST_F(Slot25Test, AWonTierStopsTheTurnsAndMovesItsArrow) {
  Slot25_JackpotHUD& hud = Hud();
  const auto alphas = [&] {
    std::vector<float> shown;
    for (int tier = 1; tier <= 3; ++tier) {
      shown.push_back(hud.GetNode().Child(tier).Get<CanvasGroup>()->Alpha());
    }
    return shown;
  };
  const auto arrow = [&](int tier) -> Node& { return hud.GetNode().Child(tier).Child(3); };
  RunFor(1);  // Major has faded in.
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
  hud.AppearJackpot(Slot25_JackpotHUD::Pellix);
  EXPECT_FALSE(hud.rolling());
  RunFor(4.5);  // No turn follows.
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
  EXPECT_NEAR(arrow(0).LocalPosition().x, 367, 2);  // At a turn of its run, 4.5 s in.

  hud.AppearJackpot(Slot25_JackpotHUD::Minor);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
  RunFor(0.5);
  EXPECT_NEAR(arrow(3).LocalPosition().x, 155, 2);

  hud.ShowRollringJackpotHUD();
  EXPECT_TRUE(hud.rolling());
  EXPECT_EQ(hud.rollringIndex(), 0);
}

// The info panel's two idle texts take turns every 3.6 s: each fades in over 0.3 s, holds, and
// fades back over 0.3 s, and the next one comes as the last is hidden.
TEST_F(Slot25Test, TheIdleTextsTakeTurnsEvery3_6Seconds) {
  Slot25_RollringText& info = *m_machine->GetNode().GetInChildren<Slot25_RollringText>();
  info.ShowTargetText(Slot25_RollringText::BIG);
  info.ShowRollringText();
  const int first = info.shownText();
  ASSERT_TRUE(first == Slot25_RollringText::ROLLRING1 || first == Slot25_RollringText::ROLLRING3);
  RunFor(3.5);
  EXPECT_EQ(info.shownText(), first);
  RunFor(0.2);
  EXPECT_EQ(info.shownText(), 1 - first);
  RunFor(3.6);
  EXPECT_EQ(info.shownText(), first);
}

// A tier won after another, as the grand lantern after MEGA, leaves the first tier's arrow running
// beside the new one, and on after the next spin has stopped the new one.
TEST_F(Slot25Test, AnEarlierTiersArrowRunsOnBesideTheNext) {
  Slot25_JackpotHUD& hud = Hud();
  const auto arrowX = [&](int tier) {
    return hud.GetNode().Child(tier).Child(3).LocalPosition().x;
  };
  hud.AppearJackpot(Slot25_JackpotHUD::Mega);
  RunFor(0.5);
  EXPECT_NEAR(arrowX(Slot25_JackpotHUD::Mega), 261, 2);
  hud.AppearJackpot(Slot25_JackpotHUD::Pellix);
  RunFor(0.5);  // MEGA's is back where it began, the grand lantern's at its place.
  EXPECT_NEAR(arrowX(Slot25_JackpotHUD::Pellix), 367, 2);
  EXPECT_GT(arrowX(Slot25_JackpotHUD::Mega), 261 + 10);

  // The reels' start stops the latest arrow only: MEGA's swings on, in the spins after too.
  const auto swing = [&](int tier) {
    float least = arrowX(tier);
    float most = least;
    for (int frame = 0; frame < 10; ++frame) {
      RunFor(0.1);
      least = std::min(least, arrowX(tier));
      most = std::max(most, arrowX(tier));
    }
    return most - least;
  };
  Node& screen = Node::Create("UI");
  Node::Create("Canvas", screen).Add<Canvas>();
  const Ref<SlotUI> ui = screen.Add<SlotUI>();
  ui->slot = m_machine;
  hud.OnInitSlotUI(*ui);
  SpinTo(Cells(25, 2));
  ASSERT_TRUE(RunUntil([&] { return m_machine->reelController()->IsSpin(); }));
  RunFor(0.1);
  EXPECT_EQ(swing(Slot25_JackpotHUD::Pellix), 0);
  EXPECT_GT(swing(Slot25_JackpotHUD::Mega), 15);  // Of its 22.
  RunToState(SlotState::IdleState);
  SpinTo(Cells(25, 2));
  RunToState(SlotState::IdleState);
  EXPECT_GT(swing(Slot25_JackpotHUD::Mega), 15);
}

// Both jackpot popups show their buttons as they are from the start, and ignore a tap in their
// first second.
TEST_F(Slot25Test, TheJackpotPopupsButtonsIgnoreTapsAtFirstWithoutLookingLocked) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive);
    SlotMachine& machine = *m_machine;
    const RoutineHandle showing = progressive
                                      ? machine.StartRoutine(ShowPopup<Slot25_ProgressivePopup>(
                                            "Slot25ProgressivePopup", Coins{5000}, 4, 30.0f))
                                      : machine.StartRoutine(ShowPopup<Slot25_JackpotPopup>(
                                            "Slot25JackpotPopup", Coins{5000}, 30.0f));
    RunFor(0.2f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup(0);
    ASSERT_TRUE(popup);
    const std::vector<std::string> shown = ShownButtons(popup->GetNode());
    ASSERT_FALSE(shown.empty());
    const Ref<Button> button =
        popup->GetNode().Find("Body/Panel/Buttons/" + shown.back())->GetInChildren<Button>();
    EXPECT_TRUE(button->IsUsable());  // Drawn as it is, not as locked.
    button->Click();
    RunFor(0.6f);
    EXPECT_TRUE(showing.IsRunning());
    RunFor(0.3f);
    button->Click();
    ASSERT_TRUE(RunUntil([&] { return !showing.IsRunning(); }));
  }
}

// The free-spin forms play their animation as they show; the result and the jackpots play nothing
// on their frames.
TEST_F(Slot25Test, OnlyTheFreeSpinFormsAnimate) {
  using testing::ElementsAre;
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot25_FreespinsPopup>("Slot25FreespinsPopup", isExtra, 30.0f)),
                ElementsAre("intro", "loop"))
        << isExtra;
  }
  for (const Coins won : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot25_FreeSpinsResultPopup>(
                    "Slot25FreespinsResultPopup", won, Coins{100}, 30.0f)),
                testing::Each(""))
        << won;
  }
  EXPECT_THAT(BodyClipsWhileShowing(
                  ShowPopup<Slot25_JackpotPopup>("Slot25JackpotPopup", Coins{5000}, 30.0f)),
              testing::Each(""));
  EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot25_ProgressivePopup>("Slot25ProgressivePopup",
                                                                       Coins{5000}, 4, 30.0f)),
              testing::Each(""));
}

// The amount is written before it is shown again, so after a run that won nothing the next run's
// win shows at once.
TEST_F(Slot25Test, TheResultAfterARunThatWonNothingShowsItsWinAtOnce) {
  const Ref<AnimatedNumberCount> counter =
      ResultCounterAfterARunThatWonNothing<Slot25_FreeSpinsResultPopup>(
          "Slot25FreespinsResultPopup");
  ASSERT_TRUE(counter);
  EXPECT_FALSE(counter->inRunning());
  EXPECT_EQ(counter->text()->GetText(), "500");
}

// Each reel that waits under the blaze lights the full reels so far: the first two together, then
// one more each time.
TEST_F(Slot25Test, TheBlazeFollowsTheFullReels) {
  const Ref<Node> reels = m_machine->GetNode().Find("Stage/Board/ReelPellix");
  std::vector<std::vector<int>> lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    std::vector<int> shown;
    for (int reel = 0; reel < 5; ++reel) {
      if (reels->Child(reel).IsActiveSelf()) shown.push_back(reel);
    }
    lit.push_back(shown);
  });
  SpinTo(FullReels({0, 1, 2, 3}));
  RunToState(SlotState::ResultState);
  using Reels = std::vector<int>;
  EXPECT_EQ(lit, (std::vector<Reels>{{}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3}}));
}

// A blink of the full reels that the next spin catches in its lit half goes on to its end, and
// then puts out the blaze that the spin's waiting reel has lit over the first two meanwhile.
TEST_F(Slot25Test, ABlinkCaughtByTheNextSpinPutsOutItsBlaze) {
  const auto lit = [this] { return LitReels(); };
  BlinkUntilItLightsAgain();
  if (HasFatalFailure()) return;
  using Reels = std::vector<int>;
  std::vector<Reels> seen;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] { seen.push_back(lit()); });
  SpinTo(FullReels({0, 1}));
  RunToState(SlotState::ResultState);
  EXPECT_EQ(seen, (std::vector<Reels>{{}, {0, 1}, {}, {}, {}}));
}

// The blink puts out the reels that count as full when it does, not those that did as it began:
// caught by a spin that is stopped at once onto four full reels, it puts out all four of the new
// tier's blazes, not the first three.
TEST_F(Slot25Test, ABlinkCaughtByTheNextSpinPutsOutTheReelsThatCountNow) {
  const auto lit = [this] { return LitReels(); };
  BlinkUntilItLightsAgain();
  if (HasFatalFailure()) return;
  SpinTo(FullReels({0, 1, 2, 3}));
  ASSERT_TRUE(RunUntil([this] { return m_model.spinResult.has_value(); }));
  m_machine->StopSpin(true);
  RunToState(SlotState::ResultState);
  using Reels = std::vector<int>;
  std::vector<Reels> seen{lit()};
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    if (lit() != seen.back()) seen.push_back(lit());
  }
  EXPECT_EQ(seen, (std::vector<Reels>{{0, 1, 2, 3}, {}}));
}

// A run begins by lighting the scatters of the window alone, and ends on its first board with all
// of its scatters lit, also those that peek in above and below the window.
TEST_F(Slot25Test, ARunEndsWithEveryScatterOfItsBoardLit) {
  Cells start{1,  2,  4, 8,  16, 2,  4, 8,  16, 32, 4, 8, 16,
              32, 64, 8, 16, 32, 64, 1, 16, 32, 64, 1, 2};
  start[10] = start[11] = start[12] = S;
  start[4] = S;  // Above the window of the last reel.
  SpinTo(start, R"("freegame": 1, "freespin": 1)");
  m_handler.Script(R"("syms": [1,2,4,8,16,2,4,8,16,32,4,8,16,32,64,8,16,32,64,1,16,32,64,1,2],
                     "freegame": 1, "freespin": 1, "freeindx": 1)");
  std::vector<int> litAtTheStart;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (litAtTheStart.empty()) litAtTheStart = CellsIn(SymbolState::HIT);
        return m_model.isFreeSpinEnd.Get() && m_machine->GetCurrentState() == SlotState::IdleState;
      },
      /*limit=*/120));
  EXPECT_THAT(litAtTheStart, testing::ElementsAre(10, 11, 12));
  EXPECT_EQ(ShownIds(), start);
  EXPECT_THAT(CellsIn(SymbolState::HIT), testing::ElementsAre(4, 10, 11, 12));
}

// Entered in a run of free spins that goes on, the machine shows its free-spin panel at once,
// before the run's next spin.
using Slot25ResumedRunTest = GameTest;

TEST_F(Slot25ResumedRunTest, ARunThatGoesOnShowsTheFreeSpinPanelOnEntering) {
  Enter(25, R"("freegame": 1, "freespin": 8, "freeindx": 3, "totwin": 500)");
  EXPECT_TRUE(m_machine->GetNode().Find("Front/FreeInfo")->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
