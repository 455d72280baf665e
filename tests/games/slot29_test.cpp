#include "games/slot29/slot29.h"

#include <fmt/format.h>

#include "games/slot29/slot29_displays.h"
#include "games/slot29/slot29_popups.h"
#include "platform/scene/clock.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int S = 8192;
constexpr int W = Slot29::WILDGOLD_SYMBOL_INDEX;
constexpr int kMiddleRowOfThree = 0b111 << 5;  // The first three cells of the middle row.

std::string Pay(int line, Coins pay, Coins ori, int multiply, int cells) {
  return fmt::format(R"({{"line": {}, "pay": {}, "ori": {}, "mul": {}, "pos": {}}})", line, pay,
                     ori, multiply, cells);
}

class Slot29Test : public GameTest {
 protected:
  Slot29Test() {
    Enter(29);
    m_machine->reelController()->onSlowdownEnd.Subscribe(this, [this](int reelIndex, Reel&) {
      for (const int cell : CellsIn(SymbolState::ETC_1)) {
        if (cell % 5 == reelIndex) m_litCells.push_back(cell);
      }
    });
  }

  std::vector<int> LitAsTheyLand(const Cells& board, const std::string& members = "") {
    SpinTo(board, members);
    RunToState(SlotState::IdleState);
    return std::exchange(m_litCells, {});
  }

  std::vector<int> m_litCells;
};

TEST_F(Slot29Test, ScattersLightInAnUnbrokenRunOverTheThreeMiddleReels) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{1, S, S, S, 8}, {1, 2, 3}},
      {{1, 2, S, S, 8}, {}},   // Without one on the second reel, none.
      {{S, S, 4, S, S}, {1}},  // The first and last reels never light, and the run broke.
      {{S, 2, 4, 1, S}, {}},
  };
  for (const auto& [topRow, lit] : cases) {
    std::vector<int> board = topRow;
    board.insert(board.end(), {2, 4, 8, 16, 1, 4, 8, 16, 1, 2});
    EXPECT_EQ(LitAsTheyLand(board), lit) << testing::PrintToString(topRow);
  }
}

TEST_F(Slot29Test, GoldWildsLightOnTheFirstTwoReelsWhenALinePaysAndElsewhereOnlyOnAPayingRow) {
  // Wilds on the top row of reels 1 and 5 and on the middle row of reel 3, which the pay holds.
  const Cells board = {W, 1, 4, 8, W, 16, W, W, 32, 1, 2, 4, 8, 16, 32};
  EXPECT_THAT(
      LitAsTheyLand(board, fmt::format(R"("pays": [{}])", Pay(1, 300, 150, 2, kMiddleRowOfThree))),
      ElementsAre(0, 6, 7));
  // Pays off the lines light none, however much they win.
  EXPECT_THAT(
      LitAsTheyLand(board, fmt::format(R"("pays": [{}])", Pay(-1, 300, 150, 2, kMiddleRowOfThree))),
      IsEmpty());
}

TEST_F(Slot29Test, MultipliersAreAddedOneWildAtATimeTheUpperOfAReelFirst) {
  // Two wilds on the third reel, the upper ×4 on the top line and the lower ×3 on the middle one.
  const Cells board = {1, 1, W, 2, 8, 2, 2, W, 8, 1, 4, 8, 16, 32, 64};
  const Cells multipliers = {0, 0, 4, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
  // The pay of the upper wild comes first, so that the order is not the answer's.
  SpinTo(board, fmt::format(R"("pays": [{}, {}], "extras": [{}])", Pay(0, 40, 10, 4, 0b111),
                            Pay(1, 60, 20, 3, 0b111 << 5), fmt::join(multipliers, ",")));
  RunToState(SlotState::IdleState);
  // The box empties as the spin starts; then the plain 30, +30 for the upper wild and +40 for the
  // lower.
  EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
              ElementsAre("win 0", "win 30", "win 60", "win 100", "earn 100"));
}

// By reel or all at once, the wilds are still added one at a time, but without a wait between
// them: each step holds the wilds lit since the last one for the multipliers' animation.
TEST_F(Slot29Test, ByReelOrAllAtOnceTheWildsAreHeldTogether) {
  // Two wilds on the third reel, ×4 on the top line and ×3 on the middle one, and ×2 beside the
  // lower on the fourth reel.
  const Cells board = {1, 1, W, 2, 8, 2, 2, W, W, 1, 4, 8, 16, 32, 64};
  const Cells multipliers = {0, 0, 4, 0, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0, 0};
  const std::pair<ResultMultiplyAnimationType, std::vector<std::vector<int>>> cases[] = {
      {ResultMultiplyAnimationType::REEL, {{2, 7}, {2, 7, 8}}},
      {ResultMultiplyAnimationType::ALL, {{2, 7, 8}}},
  };
  for (const auto& [type, steps] : cases) {
    m_machine->multiplyType = type;
    std::vector<std::vector<int>> held;
    std::vector<double> holds;
    double stepStart = 0;
    m_machine->onStartMultiplyEffect.Subscribe(this, [&](const MultiplyHitData&) {
      held.push_back(CellsIn(SymbolState::MULTIPLY));
      stepStart = Clock::Time();
    });
    m_machine->onEndMultiplyEffect.Subscribe(
        this, [&](const MultiplyHitData&) { holds.push_back(Clock::Time() - stepStart); });
    SpinTo(board, fmt::format(R"("pays": [{}, {}], "extras": [{}])", Pay(0, 40, 10, 4, 0b111),
                              Pay(1, 100, 20, 5, 0b1111 << 5), fmt::join(multipliers, ",")));
    RunToState(SlotState::IdleState);
    m_machine->onStartMultiplyEffect.Unsubscribe(this);
    m_machine->onEndMultiplyEffect.Unsubscribe(this);

    EXPECT_EQ(held, steps);
    ASSERT_EQ(holds.size(), steps.size());
    for (const double hold : holds) EXPECT_NEAR(hold, m_machine->multiplyAnimationTime, 0.05);
    // The plain 30, then +30 for the upper wild, +40 for the lower and +40 for the one beside it.
    EXPECT_THAT(m_handler.TakeLog({"win", "earn"}),
                ElementsAre("win 0", "win 30", "win 60", "win 100", "win 140", "earn 140"));
  }
}

TEST_F(Slot29Test, OnlyAPaidSpinStartsWithTheReelSound) {
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 1, 4, 8, 16, 1, 2};
  SpinTo(board);
  RunFor(0.1);
  EXPECT_TRUE(IsPlaying("sfxReelSpinStart"));
  RunToState(SlotState::IdleState);
  RunFor(3);
  ASSERT_FALSE(IsPlaying("sfxReelSpinStart"));

  // The result on show belongs to a run that goes on: the next spin is one of its own.
  m_handler.Script(R"("freegame": 1, "freespin": 4, "freeindx": 2, "syms": [1, 2, 4, 8, 16, 2, 4,
                      8, 16, 1, 4, 8, 16, 1, 2])");
  m_model.isFreeSpin.Set(true);
  m_model.isFreeSpinEnd.Set(false);
  m_model.freeSpins.Set(4);
  m_model.freeSpinCount.Set(1);
  RunToState(SlotState::SpinState);
  RunFor(0.1);
  EXPECT_FALSE(IsPlaying("sfxReelSpinStart"));
}

// The start and the spins added play "win" at half speed and then "loop", and so does the result,
// whether or not the run won.
TEST_F(Slot29Test, ThePopupsPlayWinAndThenLoop) {
  using testing::ElementsAre;
  for (const bool isExtra : {false, true}) {
    EXPECT_THAT(BodyClipsWhileShowing(
                    ShowPopup<Slot29_FreeSpinsPopup>("Slot29_FreeSpinsPopup", isExtra, 30.0f)),
                ElementsAre("win", "loop"))
        << isExtra;
  }
  for (const Coins won : {Coins{500}, Coins{0}}) {
    EXPECT_THAT(BodyClipsWhileShowing(ShowPopup<Slot29_FreeSpinsResultPopup>(
                    "Slot29_FreeSpinsResultPopup", won, Coins{100}, 30.0f)),
                ElementsAre("win", "loop"))
        << won;
  }
}

TEST_F(Slot29Test, ASkipCutsItsOwnResultShortAndNotTheNext) {
  m_machine->resultSkipType = ResultSkipType::CLEAR;  // The stop then skips the result too.
  const Cells board = {1, 2, 4, 8, 16, 2, 2, 2, 16, 1, 4, 8, 16, 1, 2};
  const std::string pays = fmt::format(R"("pays": [{}])", Pay(1, 100, 100, 0, kMiddleRowOfThree));
  SpinTo(board, pays);
  RunToState(SlotState::ResultState);
  m_machine->StopSpin(true);
  RunFor(0.5);
  EXPECT_NE(m_machine->GetCurrentState(), SlotState::ResultState);

  SpinTo(board, pays);
  RunToState(SlotState::ResultState);
  RunFor(0.5);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::ResultState);  // Its win is still on show.
}

TEST_F(Slot29Test, AMultiplierPopsTheInstantWinByItsSize) {
  const std::pair<int, float> cases[] = {{2, 1.25f}, {3, 1.3f}, {4, 1.35f}, {5, 1.5f}, {10, 1.25f}};
  for (const auto& [multiplier, scale] : cases) {
    EXPECT_FLOAT_EQ(Slot29_InstantWinCoinHUD::PopScaleOf(multiplier), scale) << multiplier;
  }
}

}  // namespace
}  // namespace lumora
