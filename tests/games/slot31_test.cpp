#include "games/slot31/slot31.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/sound/sound_manager.h"
#include "games/slot31/slot31_dice_minigame.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

using Dice = Slot31_DiceMinigame;
using Caption = Dice::Caption;

// The table of a throw's sum against the pot. The fractions are worked in single precision: a pot
// of 16,777,219 is 16,777,220 as a float, so half of it is 8,388,610.
TEST(Slot31DiceTest, EachSumScoresItsShareOfThePotOnItsRow) {
  struct Case {
    int sum;
    Coins pot;
    unsigned throwNumber;
    Coins pay;
    int row;
    Caption caption;
  };
  const Case cases[] = {
      {2, 100, 1, 500, 0, Caption::Great},          {12, 100, 3, 500, 0, Caption::Great},
      {3, 100, 1, 200, 1, Caption::Nice},           {11, 100, 2, 200, 1, Caption::Nice},
      {4, 100, 1, 100, 2, Caption::None},           {10, 100, 1, 100, 2, Caption::None},
      {5, 1001, 1, 500, 3, Caption::None},          {9, 1001, 2, 500, 3, Caption::None},
      {6, 1001, 1, 200, 4, Caption::None},          {8, 1001, 2, 200, 4, Caption::None},
      {5, 16777219, 1, 8388610, 3, Caption::None},  {7, 100, 1, 400, 5, Caption::Great},
      {13, 100, 1, 0, Dice::kNoRow, Caption::None}, {7, 100, 2, 0, 5, Caption::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sum << " of " << c.pot << ", throw " << c.throwNumber);
    const Dice::Score score = Dice::ScoreOf(c.sum, c.pot, c.throwNumber);
    EXPECT_EQ(score.pay, c.pay);
    EXPECT_EQ(score.row, c.row);
    EXPECT_EQ(score.caption, c.caption);
  }
}

TEST(Slot31DiceTest, TheComingThrowIsCountedAsAnOrdinal) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {213, "213th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(Dice::NumberToOrdinal(number), text);
}

// Throw k takes the entries 3k and 3k + 1; where the answer has none, the dice show a seven.
TEST(Slot31DiceTest, TheFacesComeFromTheAnswerOrMakeASeven) {
  const std::optional<std::vector<int>> dices = std::vector<int>{6, 6, 9, 4, 3, 9, 2};
  EXPECT_EQ(Dice::FacesOf(dices, 0), std::make_pair(6, 6));
  EXPECT_EQ(Dice::FacesOf(dices, 1), std::make_pair(4, 3));
  EXPECT_EQ(Dice::FacesOf(dices, 2), std::make_pair(3, 4));  // Only the white face is there.
  EXPECT_EQ(Dice::FacesOf(std::nullopt, 0), std::make_pair(3, 4));
}

constexpr int S = Slot31::SCATTER_SYMBOL_INDEX;

using Slot31Test = GameTest;

// Tickets wait on a reel while no more than one reel so far has gone without one, and the sound
// rises with the tickets landed: the fourth plays the third sound. A forced stop marks none.
TEST_F(Slot31Test, TicketsWaitWhileAtMostOneReelMissedOne) {
  Enter(31);
  Cells lit;
  m_machine->reelController()->onSlowdownEnd.Subscribe(this, [&] {
    for (const int cell : CellsIn(SymbolState::ETC_1)) lit.push_back(cell);
  });
  const std::pair<Cells, Cells> cases[] = {
      {{S, 1, 2, S, 2, 4, S, 4, 1, 4, 8, 1, 8, 2, S}, {0, 6, 3, 14}},
      {{1, 1, S, 2, 2, 4, 2, 4, 1, 4, 8, 1, 8, 2, S}, {}},
      {{1, 1, 2, S, 2, 4, S, 4, 1, 4, 8, 1, 8, 2, 8}, {6}},
  };
  for (const auto& [board, expected] : cases) {
    SpinTo(board);
    RunToState(SlotState::ResultState);
    EXPECT_EQ(std::exchange(lit, {}), expected);
    if (&board == &cases[0].first) EXPECT_TRUE(IsPlaying("ScatterWaitSFXs", 2));
    RunToState(SlotState::IdleState);
  }
  SpinTo(cases[0].first);
  RunFor(0.1f);
  m_machine->StopSpin(/*forceStop=*/true);
  RunToState(SlotState::ResultState);
  EXPECT_EQ(lit, Cells{});
}

// A paid spin plays one of the reel sounds; a spin of a running free-spin run plays none.
TEST_F(Slot31Test, OnlyAPaidSpinPlaysAReelSound) {
  Enter(31);
  const Cells board = {1, 2, 4, 8, 16, 2, 4, 8, 16, 32, 4, 8, 16, 32, 64};
  const auto playsReelSound = [&] {
    return IsPlaying("ReelSpinSFXs", 0) || IsPlaying("ReelSpinSFXs", 1);
  };
  SpinTo(board);
  RunFor(0.1f);
  EXPECT_TRUE(playsReelSound());
  RunToState(SlotState::IdleState);
  SoundManager::Instance().StopFxAll();

  // The result on show belongs to a run that goes on.
  m_model.isFreeSpin.Set(true);
  m_model.freeSpins.Set(8);
  m_model.freeSpinCount.Set(2);
  SpinTo(board, R"("freegame": 1, "freespin": 8, "freeindx": 3)");
  RunFor(0.1f);
  EXPECT_FALSE(playsReelSound());
}

}  // namespace
}  // namespace lumora
