#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slot/kit/picks/jackpot_pick_board.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

constexpr int kTiers = 4;
constexpr int kDraws = 400;
constexpr int kFullBoardDraws = 2000;  // The earliest third is 1 in 84.

using MatchThreeQueueTest = PlatformTest;

TEST_F(MatchThreeQueueTest, TheWonTierShowsThriceAndLastAndNoOtherReachesThree) {
  for (int won = 0; won < kTiers; ++won) {
    SCOPED_TRACE(won);
    std::set<size_t> lengths;
    for (int draw = 0; draw < kDraws; ++draw) {
      const std::vector<int> queue = MakeMatchThreeQueue(won, kTiers);
      ASSERT_FALSE(queue.empty());
      EXPECT_EQ(queue.back(), won);
      for (int tier = 0; tier < kTiers; ++tier) {
        const auto count = std::count(queue.begin(), queue.end(), tier);
        if (tier == won) {
          EXPECT_EQ(count, 3);
        } else {
          EXPECT_LE(count, 2);
        }
      }
      lengths.insert(queue.size());
    }
    // From five decoys dropped to none, and nothing else.
    EXPECT_EQ(*lengths.begin(), 4U);
    EXPECT_EQ(*lengths.rbegin(), 9U);
  }
}

// Fewer taken from the front leave a longer order: with at most three, 6 to 9 entries.
TEST_F(MatchThreeQueueTest, TakingAtMostThreeLeavesSixToNineEntries) {
  std::set<size_t> lengths;
  for (int draw = 0; draw < kDraws; ++draw) {
    const std::vector<int> queue = MakeMatchThreeQueue(1, kTiers, 3);
    EXPECT_EQ(queue.back(), 1);
    EXPECT_EQ(std::count(queue.begin(), queue.end(), 1), 3);
    lengths.insert(queue.size());
  }
  EXPECT_EQ(*lengths.begin(), 6U);
  EXPECT_EQ(*lengths.rbegin(), 9U);
}

TEST_F(MatchThreeQueueTest, ATierOffTheBoardGivesNothingToReveal) {
  EXPECT_TRUE(MakeMatchThreeQueue(-1, kTiers).empty());
  EXPECT_TRUE(MakeMatchThreeQueue(kTiers, kTiers).empty());
  EXPECT_TRUE(MakeFullBoardQueue(-1, kTiers).empty());
  EXPECT_TRUE(MakeFullBoardQueue(kTiers, kTiers).empty());
}

// Nine shuffled, the won tier's three among them, then the other three in rising order: a full
// board of twelve shows every tier three times.
TEST_F(MatchThreeQueueTest, AFullBoardMatchesTheWonTierWithinNinePicksAndShowsEveryTierThrice) {
  constexpr size_t kShuffled = 2 * kTiers + 1;
  for (int won = 0; won < kTiers; ++won) {
    SCOPED_TRACE(won);
    std::set<int> thirdAt;
    for (int draw = 0; draw < kFullBoardDraws; ++draw) {
      const std::vector<int> queue = MakeFullBoardQueue(won, kTiers);
      ASSERT_EQ(queue.size(), 12U);
      std::vector<int> counts(kTiers);
      for (size_t i = 0; i < kShuffled; ++i) {
        if (++counts[queue[i]] == 3) {
          EXPECT_EQ(queue[i], won);
          thirdAt.insert(static_cast<int>(i));
        }
      }
      EXPECT_EQ(counts[won], 3);
      std::vector<int> rest(queue.begin() + kShuffled, queue.end());
      std::vector<int> others;
      for (int tier = 0; tier < kTiers; ++tier) {
        if (tier != won) others.push_back(tier);
      }
      EXPECT_EQ(rest, others);
      for (int tier = 0; tier < kTiers; ++tier) {
        EXPECT_EQ(std::count(queue.begin(), queue.end(), tier), 3);
      }
    }
    // The third can come as early as the third pick, and as late as the ninth.
    EXPECT_EQ(*thirdAt.begin(), 2);
    EXPECT_EQ(*thirdAt.rbegin(), 8);
  }
}

}  // namespace
}  // namespace lumora
