/*
 * Checks how symbol ids and pays turn into a bucks count, and how that count picks a jackpot
 * amount from the result's list. TotalOf takes the first pay with bucks and caps it at 9, while
 * LargestOf searches all pays and does not cap.
 */
#include "slot/kit/displays/bucks_jackpot.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(BucksLadderTest, TheFirstPayWithBucksGivesTheTotalAndItsRankTheAmount) {
  EXPECT_EQ(BucksLadder::ValueOf(256), 1);
  EXPECT_EQ(BucksLadder::ValueOf(1024), 3);
  // 768 is 256 and 512 combined; it is no single symbol's id here and is worth nothing.
  EXPECT_EQ(BucksLadder::ValueOf(768), 0);

  SpinResult result;
  EXPECT_EQ(BucksLadder::TotalOf(result), 0);
  result.paylineHitDataList = {PaylineHitInfo{.line = 1, .pay = 50},
                               PaylineHitInfo{.line = -1, .pay = 700, .bucks = 7},
                               PaylineHitInfo{.line = -1, .pay = 900, .bucks = 9}};
  EXPECT_EQ(BucksLadder::TotalOf(result), 7);
  result.paylineHitDataList = {PaylineHitInfo{.line = -1, .pay = 900, .bucks = 12}};
  EXPECT_EQ(BucksLadder::TotalOf(result), 9);

  result.progs = {9000, 8000, 7000, 6000, 5000};
  // The amount's index is 9 minus the count: 9 reads entry 0 and 5 reads entry 4. With only two
  // entries, index 4 is past the end and the result is 1, the same as the last argument.
  EXPECT_EQ(BucksLadder::AmountOf(result, 9, 1), 9000u);
  EXPECT_EQ(BucksLadder::AmountOf(result, 5, 1), 5000u);
  result.progs = {9000, 8000};
  EXPECT_EQ(BucksLadder::AmountOf(result, 5, 1), 1u);
  EXPECT_FALSE(BucksLadder::WinsJackpot(4));
  EXPECT_TRUE(BucksLadder::WinsJackpot(5));
}

// The greatest count wins, the first of equals giving the amount, whatever the order; none without
// bucks, and a count past the ladder stays as it is.
TEST(BucksLadderTest, TheLargestPayIsTheFirstWithTheMostBucks) {
  SpinResult result;
  EXPECT_EQ(BucksLadder::LargestOf(result).bucks, 0);
  // A count of -1 is treated as no bucks, and the pay returned then reports 0, not -1.
  result.paylineHitDataList = {PaylineHitInfo{.line = 1, .pay = 50, .oriPay = 50, .bucks = -1}};
  EXPECT_EQ(BucksLadder::LargestOf(result).bucks, 0);
  result.paylineHitDataList = {PaylineHitInfo{.line = -1, .pay = 600, .oriPay = 300, .bucks = 6},
                               PaylineHitInfo{.line = -1, .pay = 800, .oriPay = 800, .bucks = 8},
                               PaylineHitInfo{.line = -1, .pay = 900, .oriPay = 900, .bucks = 8},
                               PaylineHitInfo{.line = -1, .pay = 700, .oriPay = 700, .bucks = 7}};
  EXPECT_EQ(BucksLadder::LargestOf(result).bucks, 8);
  EXPECT_EQ(BucksLadder::LargestOf(result).oriPay, 800u);
  result.paylineHitDataList = {PaylineHitInfo{.line = -1, .pay = 100, .oriPay = 100, .bucks = 11}};
  EXPECT_EQ(BucksLadder::LargestOf(result).bucks, 11);
}

}  // namespace
}  // namespace lumora
