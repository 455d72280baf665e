/*
 * Checks the label on a coin, the lock grade for a bet and the text of an amount, each as a plain
 * function of its input with no scene needed.
 */
#include <gtest/gtest.h>

#include "features/minigames/link_jackpot/link_jackpot_amount.h"
#include "features/minigames/link_jackpot/link_jackpot_reel_spins.h"
#include "features/minigames/link_jackpot/link_jackpot_top_ui.h"

namespace lumora {
namespace {

TEST(LinkJackpotTest, ACoinIsWrittenInItsUnitWithLongValuesOneFigureALine) {
  // Values are cut, not rounded: 1,500 gives 1 K, and 999,999 gives 999 K with each figure on its
  // own line. From a trillion on there is no unit, and all 13 figures are written. Only a single
  // figure is short.
  constexpr struct {
    Coins coin;
    const char* lines;
    const char* unit;
    bool isShort;
  } kCases[] = {
      {0, "0", "", true},
      {5, "5", "", true},
      {999, "9\n9\n9", "", false},
      {1'000, "1", "K", true},
      {1'500, "1", "K", true},
      {999'999, "9\n9\n9", "K", false},
      {25'000'000, "2\n5", "M", false},
      {7'000'000'000, "7", "B", true},
      {999'999'999'999, "9\n9\n9", "B", false},
      {1'000'000'000'000, "1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0", "", false},
  };
  for (const auto& c : kCases) {
    const CoinLabel label = CoinLabel::Of(c.coin);
    EXPECT_EQ(label.Lines(), c.lines) << c.coin;
    EXPECT_EQ(label.unit, c.unit) << c.coin;
    EXPECT_EQ(label.IsShort(), c.isShort) << c.coin;
  }
}

TEST(LinkJackpotTest, EveryTwoPlacesOfTheBetListOpenOneTierMore) {
  // No bet index is treated like the first places. Index 5 gives 4 - 5 / 2 = 2 in whole numbers,
  // and from 8 on the grade stays at 0.
  constexpr struct {
    std::optional<size_t> betIndex;
    int grade;
  } kCases[] = {{std::nullopt, 4},
                {0, 4},
                {1, 4},
                {2, 3},
                {3, 3},
                {4, 2},
                {5, 2},
                {6, 1},
                {7, 1},
                {8, 0},
                {20, 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(LinkJackpotTopUI::LockGrade(c.betIndex), c.grade) << c.betIndex.value_or(99);
  }
}

TEST(LinkJackpotTest, AmountsAreGroupedAndNoneIsEmpty) {
  EXPECT_EQ(LinkJackpotAmountText(0), "");
  EXPECT_EQ(LinkJackpotAmountText(999), "999");
  EXPECT_EQ(LinkJackpotAmountText(1'234'567), "1,234,567");
  // This is more than a signed 64-bit number can hold, so the amount must stay unsigned all the
  // way.
  EXPECT_EQ(LinkJackpotAmountText(18'000'000'000'000'000'000u), "18,000,000,000,000,000,000");
}

}  // namespace
}  // namespace lumora
