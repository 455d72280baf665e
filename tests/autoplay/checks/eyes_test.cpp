/*
 * Checks whether a text on screen counts as showing an expected amount. Each case first goes
 * through WithoutMarkup, then ShowsAmount compares what is left with the number.
 */
#include "tests/autoplay/rig/eyes.h"

#include <gtest/gtest.h>

namespace lumora::autoplay {
namespace {

// A shortened amount covers what it cuts off: 1.25M stands for 1,259,999 but not 1,260,000. Digits
// within a longer number do not count, and a dollar sign with no number after it shows 0.
TEST(AutoplayEyes, ReadsAmountsAsAPersonDoes) {
  const struct {
    const char* text;
    uint64_t amount;
    bool isShown;
  } cases[] = {
      {"$1,250,400", 1'250'400, true},
      {"$1,250,400", 250'400, false},
      {"3 OF 10", 10, true},
      {"18", 8, false},
      {"1.25M", 1'259'999, true},
      {"1.25M", 1'260'000, false},
      {"1,500K", 1'500'000, true},
      {"5BONUS", 5, true},
      {"NO WIN", 0, false},
      {"YOU WON $ OK", 0, true},
      {"YOU WON $", 0, true},
      {"YOU WON $ 5 OK", 0, false},
      {"YOU WON $", 5, false},
      {"<size=40>7</size>", 40, false},
      {"<sprite=1><sprite=10><sprite=2><sprite=0><sprite=0 color=#494949>", 1200, true},
      {"<sprite=1><sprite=16><sprite=5><sprite=15>", 1'500'000'000'000, true},
      {R"(<sprite name="2"><sprite name="e"><sprite name="5"><sprite name="K">)", 2500, true},
  };
  for (const auto& [text, amount, isShown] : cases) {
    EXPECT_EQ(ShowsAmount(WithoutMarkup(text), amount), isShown) << text << ", " << amount;
  }
}

}  // namespace
}  // namespace lumora::autoplay
