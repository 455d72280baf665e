/*
 * Checks that a win is classed by how many whole total bets it holds, including at a zero bet,
 * without thresholds and at the largest win.
 */
#include "slot/app/scene/win_thresholds.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(WinThresholds, ClassesAWinByWholeMultiplesOfTheTotalBet) {
  using enum WinType;
  // With a bet of 100, a win of 4,999 holds 49 whole bets: past 25 but short of 50, so HUGEWIN.
  const Json usual = JsonObject{{"bigwin", 10}, {"hugewin", 25}, {"megawin", 50}};
  const struct {
    Json thresholds;
    Coins win;
    Coins totalBet;
    WinType expected;
  } cases[] = {
      {usual, 999, 100, NORMAL},
      {usual, 1000, 100, BIGWIN},
      {usual, 4999, 100, HUGEWIN},
      {usual, 5000, 100, MEGAWIN},
      {usual, 5000, 0, NORMAL},
      {Json(), 0, 100, NORMAL},
      {Json(), UINT64_MAX, 1, NORMAL},
      {JsonObject{{"bigwin", 10}, {"megawin", -1}}, UINT64_MAX, 1, BIGWIN},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(WinThresholds(each.thresholds).Classify(each.win, each.totalBet), each.expected)
        << each.win << " for " << each.totalBet << " with " << each.thresholds.Dump();
  }
}

}  // namespace
}  // namespace lumora
