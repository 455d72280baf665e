#include "slot/kit/wins/win_tiers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

constexpr std::optional<std::size_t> kNone = std::nullopt;

TEST(WinTiersTest, ATierHoldsWinsFromItsLowerBoundUpToItsUpperOne) {
  // From 1 up to 5 total bets, then from 5 up to 25: a bet of 300.
  const BetMultipleRange tiers[] = {{.atLeast = 1, .below = 5}, {.atLeast = 5, .below = 25}};
  const std::pair<Coins, std::optional<std::size_t>> cases[] = {
      {0, kNone}, {299, kNone},  {300, 0},
      {1499, 0},  {1500, 1},  // The upper bound belongs to the next tier.
      {7499, 1},  {7500, kNone}, {1'000'000, kNone},
  };
  for (const auto& [win, tier] : cases) {
    EXPECT_EQ(WinTierByBet(win, 300, tiers), tier) << win;
  }
}

TEST(WinTiersTest, TheFirstTierThatHoldsTheWinIsTaken) {
  // Below 1 total bet, below 3, and from 3 on, as an open-ended table.
  const BetMultipleRange open[] = {{.below = 1}, {.atLeast = 1, .below = 3}, {.atLeast = 3}};
  EXPECT_EQ(WinTierByBet(99, 100, open), 0u);
  EXPECT_EQ(WinTierByBet(100, 100, open), 1u);
  EXPECT_EQ(WinTierByBet(300, 100, open), 2u);
  EXPECT_EQ(WinTierByBet(BetMultipleRange::kNoBound - 1, 100, open), 2u);

  const BetMultipleRange overlapping[] = {{.atLeast = 2, .below = 10}, {.atLeast = 0, .below = 5}};
  EXPECT_EQ(WinTierByBet(300, 100, overlapping), 0u);
  EXPECT_EQ(WinTierByBet(100, 100, overlapping), 1u);
}

TEST(WinTiersTest, BoundsTooLargeForCoinsDoNotComeRound) {
  // 2^62 total bets of 8 would wrap to 0 and hold nothing; it stands for no bound instead.
  const BetMultipleRange huge{.atLeast = 1, .below = Coins{1} << 62};
  EXPECT_TRUE(huge.Holds(8, 8));
  EXPECT_TRUE(huge.Holds(Coins{1} << 63, 8));
  EXPECT_FALSE(BetMultipleRange{.atLeast = Coins{1} << 62}.Holds(Coins{1} << 63, 8));
  // Without a bet every bound is 0: no tier holds a win.
  EXPECT_FALSE((BetMultipleRange{.atLeast = 0, .below = 5}).Holds(0, 0));
}

}  // namespace
}  // namespace lumora
