/*
 * Checks how a jackpot win is read from the payline hits of a spin. A hit counts when it lies on
 * the jackpot line, -2 unless the caller names another, and its pay equals an entry of the Progs
 * list; the index of that entry is then the tier. Two further lookups return the first or last hit
 * on the line without comparing amounts, and a last helper puts a won amount into a copy of the
 * list.
 */
#include "slot/kit/displays/jackpot_pay.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// One row of the table below: `progs` and `pays` go in, `tier` and `coins` are expected out.
struct PayCase {
  const char* name;
  Progs progs;
  std::vector<PaylineHitInfo> pays;
  int tier;
  Coins coins;
};

TEST(JackpotPayTest, APayOnTheJackpotLineNamesTheEntryOfItsAmount) {
  const Progs four{9000, 5000, 2000, 800};
  const PayCase cases[] = {
      {"no pays", four, {}, JackpotPay::kNoTier, 0},
      {"the third entry", four, {{.line = -2, .pay = 2000}}, 2, 2000},
      {"the first entry", four, {{.line = -2, .pay = 9000}}, 0, 9000},
      {"an amount that is no entry", four, {{.line = -2, .pay = 2001}}, JackpotPay::kNoTier, 0},
      {"an entry paid on a payline", four, {{.line = 3, .pay = 800}}, JackpotPay::kNoTier, 0},
      {"an entry paid on another line", four, {{.line = -3, .pay = 800}}, JackpotPay::kNoTier, 0},
      {"the last match holds",
       four,
       {{.line = -2, .pay = 800}, {.line = -2, .pay = 5000}, {.line = -2, .pay = 7}},
       1,
       5000},
      {"no list", Progs(), {{.line = -2, .pay = 800}}, JackpotPay::kNoTier, 0},
      {"an empty list",
       Progs(std::vector<Coins>{}),
       {{.line = -2, .pay = 0}},
       JackpotPay::kNoTier,
       0},
  };
  // In "the last match holds", 800 gives tier 3, 5000 then replaces it with tier 1, and 7 equals
  // no entry, so tier 1 with 5000 coins stays.
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JackpotPay found = FindJackpotPay(c.progs, c.pays);
    EXPECT_EQ(found.tier, c.tier);
    EXPECT_EQ(found.coins, c.coins);
    EXPECT_EQ(found.IsWon(), c.tier != JackpotPay::kNoTier);
  }
}

TEST(JackpotPayTest, AResultIsReadFromItsOwnList) {
  SpinResult result;
  result.progs = {300, 200, 100};
  result.paylineHitDataList = {PaylineHitInfo{.line = 1, .pay = 50},
                               PaylineHitInfo{.line = -2, .pay = 100}};
  // The pay of 100 equals the entry at index 2; no hit lies on line -3, so asking for that line
  // finds no tier.
  EXPECT_EQ(FindJackpotPay(result).tier, 2);
  EXPECT_EQ(FindJackpotPay(result, -3).tier, JackpotPay::kNoTier);
}

TEST(JackpotPayTest, TheLastPayOnTheJackpotLineIsFoundWhateverItsAmount) {
  SpinResult result;
  EXPECT_EQ(LastJackpotLinePay(result), nullptr);
  result.paylineHitDataList = {
      PaylineHitInfo{.line = -2, .pay = 100, .bucks = 5}, PaylineHitInfo{.line = 1, .pay = 50},
      PaylineHitInfo{.line = -2, .pay = 700, .bucks = 7}, PaylineHitInfo{.line = -3, .pay = 9}};
  const PaylineHitInfo* last = LastJackpotLinePay(result);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->pay, 700u);
  EXPECT_EQ(last->bucks, 7);
  EXPECT_EQ(FirstJackpotLinePay(result)->pay, 100u);
  EXPECT_EQ(FirstJackpotLinePay(result, -3)->pay, 9u);
  result.paylineHitDataList = {PaylineHitInfo{.line = 1, .pay = 50}};
  EXPECT_EQ(LastJackpotLinePay(result), nullptr);
  EXPECT_EQ(FirstJackpotLinePay(result), nullptr);
}

TEST(JackpotPayTest, AWonAmountReplacesItsTierInACopy) {
  const Progs progs{900, 500, 200};
  const Progs won = WithJackpotAmount(progs, 1, 650);
  EXPECT_EQ(won.ToVector(), (std::vector<Coins>{900, 650, 200}));
  EXPECT_EQ(progs.ToVector(), (std::vector<Coins>{900, 500, 200}));  // The model's list is kept.
  EXPECT_FALSE(won == progs);
  // The indexes just outside a list of three, on either side, leave the amounts as they were.
  for (const int outside : {-1, 3}) {
    EXPECT_EQ(WithJackpotAmount(progs, outside, 650).ToVector(), progs.ToVector());
  }
  // Without a list there is nothing to replace, and the copy still tests false.
  EXPECT_FALSE(WithJackpotAmount(Progs(), 0, 650));
}

}  // namespace
}  // namespace lumora
