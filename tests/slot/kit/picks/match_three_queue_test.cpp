#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slot/kit/picks/jackpot_pick_board.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

constexpr int kTiers = 4;
constexpr int kDraws = 400;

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

TEST_F(MatchThreeQueueTest, ATierOffTheBoardGivesNothingToReveal) {
  EXPECT_TRUE(MakeMatchThreeQueue(-1, kTiers).empty());
  EXPECT_TRUE(MakeMatchThreeQueue(kTiers, kTiers).empty());
}

}  // namespace
}  // namespace lumora
