#include "games/slot33/slot33.h"

#include <fmt/format.h>

#include "games/slot33/slot33_popups.h"
#include "games/slot33/slot33_pumpkin_wheel.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas.h"
#include "slot/app/screen/slot_ui.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr int kWild = 0x400;
constexpr int kScatter = 0x800;

using Wheel = Slot33_PumpkinWheel;
constexpr int64_t X1 = Wheel::PUMPKINWREEL_X1;
constexpr int64_t X2 = Wheel::PUMPKINWREEL_X2;
constexpr int64_t X3 = Wheel::PUMPKINWREEL_X3;
constexpr int W = kWild;

const std::vector<int> kStill = {2, 8, 4, 16, 32, 4, 16, 8, 32, 2, 8, 32, 16, 2, 4};

std::string Extras(const std::vector<int64_t>& values) {
  std::string text = R"("extras": [)";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
  return text + "]";
}

class Slot33Test : public GameTest {
 protected:
  Slot33Test() {
    Enter(33);
    RunToState(SlotState::IdleState);
    m_game = dynamic_cast<Slot33*>(m_machine.Get());
    // The row is a module of the slot screen, which a game alone lacks.
    Node& ui = Node::Create("UI");
    Node::Create("Canvas", ui).Add<Canvas>();
    m_ui = ui.Add<SlotUI>();
    m_ui->slot = m_machine;
    m_game->wheel()->OnInitSlotUI(*m_ui);
    m_machine->reelController()->onSlowdownEnd.Subscribe(
        this, [this](int /*reelIndex*/, Reel& /*reel*/) { m_glows.push_back(Glowing()); });
  }

  // After each reel has landed, the reels that glow.
  std::vector<std::vector<int>> GlowsAsTheyLand(const std::vector<int>& topRow) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {4, 16, 8, 32, 2, 8, 32, 16, 2, 4});
    m_glows.clear();
    SpinTo(board, Extras({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    RunToState(SlotState::ResultState);
    return m_glows;
  }

  std::vector<std::vector<int>> m_glows;

  std::vector<int> Glowing() const {
    std::vector<int> reels;
    for (int r = 0; r < 5; ++r) {
      const Ref<Node> glow =
          m_machine->GetNode().Find("Stage/Board/Glows/Glow" + std::to_string(r));
      if (glow && glow->IsActiveSelf()) reels.push_back(r);
    }
    return reels;
  }

  void Spin(const std::vector<int>& board, const std::vector<int64_t>& extras) {
    SpinTo(board, Extras(extras));
    RunToState(SlotState::IdleState);
  }

  const Wheel& wheel() const { return *m_game->wheel(); }

  Slot33* m_game = nullptr;
  Ref<SlotUI> m_ui;
};

// Places 0 and 6 lie beyond the ends of the row; place k + 1 is over reel k.
TEST_F(Slot33Test, TheRowTakesEachSpinsValuesAndLetsItsOldPumpkinsGo) {
  Spin(kStill, {X1, 0, X2, 0, X1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(wheel().RowCodes(), (std::vector<int64_t>{0, X1, 0, X2, 0, X1, 0}));
  Spin(kStill, {0, X2, 0, X1, X3, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(wheel().RowCodes(), (std::vector<int64_t>{0, 0, X2, 0, X1, X3, 0}));
  EXPECT_EQ(wheel().LeavingCount(), 0);  // The one that left at the left end is gone.
}

TEST_F(Slot33Test, AnAnswerWithoutTheRowLeavesTheRowAsItStood) {
  Spin(kStill, {X1, X2, X3, X1, X1, 0, 0, 0, 0, 0, 0, 0});
  for (const std::vector<int64_t>& extras :
       {std::vector<int64_t>{}, std::vector<int64_t>{X2, X2, X2},
        std::vector<int64_t>{X2, X2, X2, X2, X2}}) {  // The row's spare is missing.
    Spin(kStill, extras);
    EXPECT_EQ(wheel().RowCodes(), (std::vector<int64_t>{0, X1, X2, X3, X1, X1, 0}));
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(wheel().GetMultiply(reel), 0);
  }
}

TEST_F(Slot33Test, AMatchedPumpkinGrowsIntoItsReelUntilTheNextSpin) {
  const std::vector<int> board = {2, 8, W, 16, 32, 4, 16, W, 32, 2, 8, 32, W, 2, 4};
  Spin(board, {X1, 0, Wheel::PUMPKINWREEL_x3_MAT, X2 | Wheel::PUMPKINWREEL_MATCH, X1, 0, 0, 0, 0, 0,
               0, 0});
  EXPECT_EQ(wheel().GetMultiply(2), 3);
  EXPECT_EQ(wheel().GetMultiply(0), 0);  // Not marked.
  EXPECT_EQ(wheel().GetMultiply(3), 2);
  EXPECT_EQ(wheel().RowCodes()[3], 0);  // The row's pumpkin over it has gone.
  Spin(kStill, {X1, 0, X1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(wheel().GetMultiply(2), 0);
}

TEST_F(Slot33Test, AReelGlowsWhileThreeScattersAreStillPossible) {
  constexpr int S = kScatter;
  const std::pair<std::vector<int>, std::vector<std::vector<int>>> cases[] = {
      // One scatter, on the first reel: its glow goes once four reels have stopped.
      {{S, 2, 4, 8, 16}, {{0}, {0}, {0}, {}, {}}},
      // Two, then none, then the fifth: three are still possible to the end.
      {{S, S, 4, 8, S}, {{0}, {0, 1}, {0, 1}, {0, 1}, {0, 1, 4}}},
      {{2, 4, 8, S, 16}, {{}, {}, {}, {}, {}}},  // Too late for three.
  };
  for (const auto& [topRow, glows] : cases) {
    EXPECT_EQ(GlowsAsTheyLand(topRow), glows) << testing::PrintToString(topRow);
  }
}

// The win (30 before multipliers) shows first, then twice that as reel 1's x2 counts, then five
// times with reel 3's x3. Where the pays' multiplier is more than the grown ones' sum, the plain
// display shows the whole win after them, counted: the last step is long over, so the plain
// display's end does not jump it. Where the sum passes it, the display ends there. The box is
// cleared as each spin starts.
TEST_F(Slot33Test, TheWinCountsUpThroughTheGrownMultipliers) {
  const std::vector<int> board = {2, W, 4, W, 32, 4, W, 8, W, 2, 8, W, 16, W, 4};
  const std::vector<int64_t> extras = {
      X1, X2 | Wheel::PUMPKINWREEL_MATCH, X1, X3 | Wheel::PUMPKINWREEL_MATCH, 0, 0, 0, 0, 0, 0, 0,
      0};
  const std::pair<int, std::vector<std::string>> cases[] = {
      {5, {"win 0", "win 30", "win 60", "win 150"}},
      {7, {"win 0", "win 30", "win 60", "win 150", "win 210"}},
      {4, {"win 0", "win 30", "win 60"}},
  };
  for (const auto& [multiply, log] : cases) {
    m_handler.TakeLog();
    SpinTo(board,
           fmt::format(R"("pays": [{{"line": 1, "pay": {}, "ori": 30, "mul": {}, "pos": 0}}], {})",
                       30 * multiply, multiply, Extras(extras)));
    RunToState(SlotState::IdleState);
    EXPECT_EQ(m_handler.TakeLog({"win"}), log) << multiply;
  }
}

TEST_F(Slot33Test, ThePopupsAreKeptUnderTheGamesIds) {
  ExpectPopupsKeptUntilExit(
      {"Slot33FreespinsPopup", "Slot33FreespinsResultPopup", "Slot33BetguidePopup"});
}

// None of the popups plays anything on its frame.
TEST_F(Slot33Test, ThePopupsStayAtRest) {
  EXPECT_THAT(
      BodyClipsWhileShowing(ShowPopup<Slot33_BetguidePopup>(Slot33::SLOT_BETGUIDE_POPUP_ID, 30.0f)),
      testing::Each(""));
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot33_FreespinsPopup>(
                    Slot33::SLOT_FREESPINS_POPUP_ID, isExtra, 8, 30.0f)),
                testing::Each(""))
        << isExtra;
  }
  for (const Coins won : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot33_FreespinsResultPopup>(
                    Slot33::SLOT_FREESPINSRESULT_POPUP_ID, won, Coins{100}, 30.0f)),
                testing::Each(""))
        << won;
  }
}

// Each result begins unskipped: a skip of one result's display leaves the next one whole.
TEST_F(Slot33Test, AResultSkipEndsTheDisplayOfItsOwnResultAlone) {
  m_game->resultSkipType = ResultSkipType::CLEAR;
  const auto displaySeconds = [&](bool skip) {
    SpinTo(kStill, R"("pays": [{"line": 1, "pay": 50, "pos": 7}], )" +
                       Extras({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    RunToState(SlotState::ResultState);
    const double start = Clock::Time();
    if (skip) m_machine->StopSpin(false);
    RunToState(SlotState::EndResultState);
    return Clock::Time() - start;
  };
  EXPECT_NEAR(displaySeconds(true), StepSkipSlotMachine::kBriefWinDisplay, 0.1);
  // The count of one second and the 0.6 s after it.
  EXPECT_NEAR(displaySeconds(false), 1.6, 0.1);
}

// A jackpot's coins are part of the amount shown; in a run, where the run's total holds them
// too, the run's earlier win is what is left once this spin's win and coins come off.
TEST_F(Slot33Test, TheAmountShownAddsTheJackpotCoinsOnce) {
  SpinResult result;
  result.totalWinCoin = result.totalWinCoinExceptNotExistLine = 500;
  result.totalOriWinCoin = result.totalOriWinCoinExceptNotExistLine = 100;
  result.totalJackpotCoin = 40;
  result.totalEarnCoin = 540;
  EXPECT_EQ(m_game->WinAmountsOf(result), (WinAmounts{.instant = 540, .shown = 540}));

  m_model.isFreeSpin.Set(true);
  m_model.totalFreespinWinCoin.Set(1000 + 500 + 40);
  EXPECT_EQ(m_game->WinAmountsOf(result), (WinAmounts{.instant = 540, .shown = 1540}));
}

}  // namespace
}  // namespace lumora
