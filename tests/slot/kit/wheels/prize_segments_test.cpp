#include "slot/kit/wheels/prize_segments.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using PrizeSegmentsTest = PlatformTest;

// A prize on two segments: the first of them, or either of those not taken; none for a prize the
// wheel does not have or whose segments are all taken.
TEST_F(PrizeSegmentsTest, APrizeNamesOneOfItsSegmentsThatIsNotTaken) {
  const PrizeSegments wheel({250, 10, 30, 100, 20, 15, 200, 10, 30, 60, 20, 15});
  EXPECT_EQ(wheel.First(30), 2);
  EXPECT_EQ(wheel.First(45), std::nullopt);
  EXPECT_EQ(wheel.Holding(10), (std::vector<int>{1, 7}));

  std::set<int> drawn;
  for (int draw = 0; draw < 100; ++draw) drawn.insert(wheel.Draw(30, {}).value_or(-1));
  EXPECT_EQ(drawn, (std::set<int>{2, 8}));

  std::vector<bool> taken(12);
  taken[2] = true;
  EXPECT_EQ(wheel.Draw(30, taken), 8);
  taken[8] = true;
  EXPECT_EQ(wheel.Draw(30, taken), std::nullopt);
  EXPECT_EQ(wheel.Draw(250, taken), 0);
}

// The turn is always forwards through the whole turns, from wherever the wheel rests, and ends on
// the segment's angle with its offset.
TEST_F(PrizeSegmentsTest, ATurnGoesForwardsThroughItsWholeTurnsOntoTheSegment) {
  constexpr SegmentTurn kTurn{.segmentDegrees = 18, .wholeTurns = 10};
  const struct {
    float from;
    int segment;
    float offset;
    float by;
  } cases[] = {{0, 0, 0, 3600}, {0, 7, -8, 3600 + 118}, {230, 2, 3, 3600 + 39 - 230}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(kTurn.By(c.from, c.segment, c.offset), c.by);
    EXPECT_FLOAT_EQ(kTurn.RestingAngle(c.segment, c.offset), c.segment * 18 + c.offset);
  }
}

}  // namespace
}  // namespace lumora
