/*
 * Runs a table of pay lists through AnyLinePayMultiplied, which holds as soon as one pay on a
 * payline exceeds its original amount or has a multiplier above 1.
 */
#include "slot/kit/board/line_pays.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

TEST(LinePaysTest, APayOnAPaylineIsMultipliedByItsAmountOrItsMultiplier) {
  struct Case {
    const char* name;
    std::vector<PaylineHitInfo> pays;
    bool multiplied;
  };
  const Case cases[] = {
      {"no pays", {}, false},
      {"a plain pay", {{.line = 0, .pay = 100, .oriPay = 100, .multiply = 1}}, false},
      {"no multiplier named", {{.line = 2, .pay = 100, .oriPay = 100}}, false},
      {"more than before", {{.line = 0, .pay = 200, .oriPay = 100, .multiply = 1}}, true},
      {"a multiplier alone", {{.line = 0, .pay = 100, .oriPay = 100, .multiply = 2}}, true},
      {"off the paylines", {{.line = -1, .pay = 300, .oriPay = 100, .multiply = 3}}, false},
      {"one of several",
       {{.line = -2, .pay = 500, .oriPay = 100, .multiply = 5},
        {.line = 1, .pay = 50, .oriPay = 50, .multiply = 1},
        {.line = 4, .pay = 90, .oriPay = 30, .multiply = 1}},
       true},
  };
  for (const Case& c : cases) {
    SpinResult result;
    result.paylineHitDataList = c.pays;
    EXPECT_EQ(AnyLinePayMultiplied(result), c.multiplied) << c.name;
  }
}

}  // namespace
}  // namespace lumora
