#include "slot/kit/picks/fixed_outcome_pick.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Only the first pick of an offer counts, and the others are passed over in their order.
TEST(FixedOutcomePickTest, TheFirstPickOfAnOfferCounts) {
  FixedOutcomePick pick;
  EXPECT_FALSE(pick.Take(0));  // Nothing is offered yet.
  pick.Offer(4);
  EXPECT_FALSE(pick.Take(4));  // No such option.
  EXPECT_TRUE(pick.IsOffered());
  EXPECT_EQ(pick.Take(2), 2);
  EXPECT_FALSE(pick.IsOffered());
  EXPECT_FALSE(pick.Take(1));
  EXPECT_EQ(pick.chosen(), 2);
  EXPECT_THAT(pick.PassedOver(), ElementsAre(0, 1, 3));

  pick.Offer(3);  // A new offer forgets the last pick.
  EXPECT_THAT(pick.PassedOver(), IsEmpty());
  pick.Withdraw();
  EXPECT_FALSE(pick.Take(0));
}

}  // namespace
}  // namespace lumora
