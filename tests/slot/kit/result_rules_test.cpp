/*
 * Checks how the text, buttons and art of a result popup follow from plain numbers: the win, the
 * total bet, whether the player is a guest, and a count. Each test calls free functions directly,
 * without a fixture, a board or a machine, so the tests share only the bet constant and can run in
 * any order. The button rules run through one table of cases, and the other tests state single
 * calls. Most of the inputs sit on a boundary or right beside it, because that is where the rules
 * differ.
 */
#include "slot/kit/popups/result_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace lumora {
namespace {

// The cases use 100 and 99 against this bet to show that a win equal to the bet already counts as
// reaching it. Changing the value means changing those wins too.
constexpr Coins kBet = 100;

// One row of the table: a rule, what the popup shows, and the buttons it should offer. A row that
// leaves out the bet, the guest flag or the popup type runs with the default of WinShown, so a
// change of those defaults can change results here. Designated initializers must keep the members'
// order of declaration: win, totalBet, isGuest, popupType.
struct ButtonCase {
  ButtonRule rule;
  WinShown shown;
  OfferedButtons expected;
};

TEST(ResultRulesTest, ButtonsFollowTheRuleTheWinTheBetAndThePlayer) {
  const OfferedButtons shareAndCollect{.share = true, .collect = true};
  const OfferedButtons collect{.collect = true};
  const OfferedButtons ok{.ok = true};
  const OfferedButtons shareAndOK{.share = true, .ok = true};
  // Rows with the same input under different rules show where the rules part. A win of 0 against a
  // bet of 0 reaches the bet, since 0 >= 0: ByWin then shares but offers OK because there is
  // nothing to collect, while ByWinClass sees a GOOD result and collects as well.
  const ButtonCase cases[] = {
      {ButtonRule::ByWin, {.win = 100, .totalBet = kBet, .isGuest = false}, shareAndCollect},
      {ButtonRule::ByWin, {.win = 100, .totalBet = kBet, .isGuest = true}, collect},
      {ButtonRule::ByWin, {.win = 99, .totalBet = kBet, .isGuest = false}, collect},
      {ButtonRule::ByWin, {.win = 0, .totalBet = kBet, .isGuest = false}, ok},
      // Nothing against no bet: may be shared, and still only acknowledged.
      {ButtonRule::ByWin, {.win = 0, .totalBet = 0, .isGuest = false}, shareAndOK},

      {ButtonRule::ByWinClass, {.win = 100, .totalBet = kBet, .isGuest = false}, shareAndCollect},
      {ButtonRule::ByWinClass, {.win = 100, .totalBet = kBet, .isGuest = true}, collect},
      {ButtonRule::ByWinClass, {.win = 99, .totalBet = kBet, .isGuest = false}, collect},
      {ButtonRule::ByWinClass, {.win = 0, .totalBet = kBet, .isGuest = false}, ok},
      // The amounts' defaults make a GOOD result.
      {ButtonRule::ByWinClass, {.win = 0, .totalBet = 0, .isGuest = false}, shareAndCollect},

      {ButtonRule::ByPopupType, {.win = 5, .popupType = 1}, shareAndCollect},
      {ButtonRule::ByPopupType, {.win = 5, .isGuest = false, .popupType = 2}, collect},
      {ButtonRule::ByPopupType, {.win = 5, .isGuest = false, .popupType = 3}, ok},
      {ButtonRule::ByPopupType, {.win = 5, .isGuest = false, .popupType = -1}, {}},

      {ButtonRule::ShareElseCollect, {.win = 5, .isGuest = false}, {.share = true}},
      {ButtonRule::ShareElseCollect, {.win = 5, .isGuest = true}, collect},
      {ButtonRule::ShareElseOK, {.win = 5, .isGuest = false}, {.share = true}},
      {ButtonRule::ShareElseOK, {.win = 5, .isGuest = true}, ok},
      {ButtonRule::ShareElseOK, {.win = 5, .totalBet = kBet, .isGuest = false}, ok},

      // A guest, or a win below the bet, is only acknowledged.
      {ButtonRule::ShareAndCollectElseOK,
       {.win = 100, .totalBet = kBet, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollectElseOK, {.win = 100, .totalBet = kBet, .isGuest = true}, ok},
      {ButtonRule::ShareAndCollectElseOK, {.win = 99, .totalBet = kBet, .isGuest = false}, ok},
      {ButtonRule::ShareAndCollectElseOK, {.win = 0, .totalBet = kBet, .isGuest = false}, ok},
      // Below the bet too; never for nothing.
      {ButtonRule::ShareAnyWin, {.win = 5, .totalBet = kBet, .isGuest = false}, shareAndCollect},
      {ButtonRule::ShareAnyWin, {.win = 5, .totalBet = kBet, .isGuest = true}, collect},
      {ButtonRule::ShareAnyWin, {.win = 0, .totalBet = kBet, .isGuest = false}, ok},
      // Whatever the win and the bet.
      {ButtonRule::ShareOnly, {.win = 5, .isGuest = false}, {.share = true}},
      {ButtonRule::ShareOnly, {.win = 5, .totalBet = kBet, .isGuest = false}, {.share = true}},
      {ButtonRule::ShareOnly, {.win = 5, .isGuest = true}, {}},
      // Nothing won is still collected.
      {ButtonRule::ShareAndCollect,
       {.win = 0, .totalBet = kBet, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollect, {.win = 5, .isGuest = true}, collect},
      // Collected whatever the win; shared only where something was won.
      {ButtonRule::CollectOnly, {.win = 0, .totalBet = kBet, .isGuest = false}, collect},
      {ButtonRule::CollectOnly, {.win = 500, .totalBet = kBet, .isGuest = false}, collect},
      {ButtonRule::CollectAndShareAnyWin,
       {.win = 5, .totalBet = kBet, .isGuest = false},
       shareAndCollect},
      {ButtonRule::CollectAndShareAnyWin, {.win = 5, .totalBet = kBet, .isGuest = true}, collect},
      {ButtonRule::CollectAndShareAnyWin, {.win = 0, .totalBet = kBet, .isGuest = false}, collect},
      // A guest and nothing won alike.
      {ButtonRule::CollectAndShareForEveryone,
       {.win = 0, .totalBet = kBet, .isGuest = true},
       shareAndCollect},
      {ButtonRule::CollectAndShareForEveryone, {.win = 5, .isGuest = false}, shareAndCollect},
      // Shared below the bet and for nothing too; collected always, and OK beside it for nothing.
      {ButtonRule::ShareAndCollectWithOKForNone,
       {.win = 5, .totalBet = kBet, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollectWithOKForNone,
       {.win = 0, .totalBet = kBet, .isGuest = false},
       {.share = true, .collect = true, .ok = true}},
      {ButtonRule::ShareAndCollectWithOKForNone,
       {.win = 500, .totalBet = kBet, .isGuest = true},
       collect},
      {ButtonRule::ShareAndCollectWithOKForNone,
       {.win = 0, .totalBet = kBet, .isGuest = true},
       {.collect = true, .ok = true}},
      // Against no bet, nothing won is shared and collected by one rule and only acknowledged by
      // the other.
      {ButtonRule::ShareAndCollectElseOK,
       {.win = 0, .totalBet = 0, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollectForAWinElseOK, {.win = 0, .totalBet = 0, .isGuest = false}, ok},
      {ButtonRule::ShareAndCollectForAWinElseOK,
       {.win = 100, .totalBet = kBet, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollectForAWinElseOK,
       {.win = 1, .totalBet = 0, .isGuest = false},
       shareAndCollect},
      {ButtonRule::ShareAndCollectForAWinElseOK,
       {.win = 100, .totalBet = kBet, .isGuest = true},
       ok},
      {ButtonRule::ShareAndCollectForAWinElseOK,
       {.win = 99, .totalBet = kBet, .isGuest = false},
       ok},
  };
  // EXPECT_EQ lets the loop go on after a failure, so one run reports every row that is wrong.
  for (const ButtonCase& c : cases) {
    const OfferedButtons got = ButtonsFor(c.rule, c.shown);
    // All rows fail at this same line, so the message has to carry the input and the result to
    // identify the row. The rule is cast because a scoped enum does not convert to a number by
    // itself; the number printed is the enumerator's value, not the row's position.
    EXPECT_EQ(got, c.expected) << "rule " << static_cast<int>(c.rule) << ", win " << c.shown.win
                               << ", bet " << c.shown.totalBet << ", guest " << c.shown.isGuest
                               << ", type " << c.shown.popupType << ": got share " << got.share
                               << " collect " << got.collect << " OK " << got.ok;
  }
}

TEST(ResultRulesTest, PopupTypeAndWinClassSplitAtTheBetAndAtNothing) {
  EXPECT_EQ(ResultButtonsFor(100, kBet, false), ResultButtons::ShareAndCollect);
  EXPECT_EQ(ResultButtonsFor(100, kBet, true), ResultButtons::Collect);
  // Any win above nothing but below the bet is collected without sharing, down to a single coin.
  EXPECT_EQ(ResultButtonsFor(1, kBet, false), ResultButtons::Collect);
  EXPECT_EQ(ResultButtonsFor(0, kBet, false), ResultButtons::OK);
  EXPECT_EQ(ResultButtonsFor(0, kBet, true), ResultButtons::OK);

  EXPECT_EQ(WinClassFor(100, kBet), WinClass::GOOD);
  EXPECT_EQ(WinClassFor(99, kBet), WinClass::NORMAL);
  EXPECT_EQ(WinClassFor(0, kBet), WinClass::BAD);
  // The comparison with the bet takes precedence over the one with zero: 0 against 0 is GOOD,
  // though 0 against 100 is BAD.
  EXPECT_EQ(WinClassFor(0, 0), WinClass::GOOD);
}

TEST(ResultRulesTest, AmountsAreWrittenWithTheirPrefixAndDigits) {
  using Digits = AmountFormat::Digits;
  EXPECT_EQ(FormatAmount(1234567), "1,234,567");
  EXPECT_EQ(FormatAmount(0), "0");
  EXPECT_EQ(FormatAmount(1234, {.prefix = "$"}), "$1,234");
  EXPECT_EQ(FormatAmount(0, {.prefix = "$ "}), "$ 0");
  EXPECT_EQ(FormatAmount(999, {.prefix = "$", .digits = Digits::GroupedOrBlank}), "$999");
  // Only the digits are left blank for zero; the prefix stays.
  EXPECT_EQ(FormatAmount(0, {.prefix = "$", .digits = Digits::GroupedOrBlank}), "$");
  EXPECT_EQ(FormatAmount(1000, {.digits = Digits::GroupedOrBlank}), "1,000");
  EXPECT_EQ(FormatAmount(12345, {.digits = Digits::Plain}), "12345");
  EXPECT_EQ(FormatAmount(0, {.prefix = "+ ", .digits = Digits::Plain}), "+ 0");
  // The largest unsigned 64-bit value. Formatting by way of a signed integer or a double would not
  // keep these digits.
  EXPECT_EQ(FormatAmount(18446744073709551615ULL), "18,446,744,073,709,551,615");
}

// The bound counts units, so 10 means 10,000 for K. Above needs more than that, Reached accepts
// equality, and an amount that qualifies for no unit is written out in full. In the last case
// 20,000,000 billions are 2 * 10^16, which the amount reaches; the same bound in trillions would
// be 2 * 10^19, beyond 64 bits, and a wrapped product could look reached.
TEST(ResultRulesTest, WholeUnitsStartAtTheirBoundOrPastIt) {
  EXPECT_EQ(WholeUnitText(10'000, 10, UnitBound::Above), "10,000");
  EXPECT_EQ(WholeUnitText(10'000, 10, UnitBound::Reached), "10K");
  EXPECT_EQ(WholeUnitText(10'001, 10, UnitBound::Above), "10K");
  EXPECT_EQ(WholeUnitText(9'999, 10, UnitBound::Reached), "9,999");
  // 100K is reached but 100M is not, so the unit is K. The quotient is rounded to the nearest
  // whole: 1,234.567 gives 1,235, and 1,234.499 below gives 1,234.
  EXPECT_EQ(WholeUnitText(1'234'567, 100, UnitBound::Reached), "1,235K");
  EXPECT_EQ(WholeUnitText(1'234'499, 100, UnitBound::Reached), "1,234K");
  // A bound too large to be multiplied by a unit passes over that unit.
  EXPECT_EQ(WholeUnitText(18'000'000'000'000'000'000ULL, 20'000'000, UnitBound::Reached),
            "18,000,000,000B");
}

// The last step whose bound the amount exceeds gives the size, and an amount equal to a bound
// still has the size before it. The bounds of nines therefore change the size with the digit
// count: 1,000,000,000 is past the first bound but not the second, so it gets 16.
TEST(ResultRulesTest, FontSizesStepDownPastEachBound) {
  // A table of sizes up to and including each bound.
  constexpr std::array<FontStep, 4> kResult{
      {{999'999'999, 16}, {9'999'999'999, 15}, {99'999'999'999, 14}, {999'999'999'999, 12}}};
  EXPECT_EQ(FontSizeFor(999'999'999, 18, kResult), 18);
  EXPECT_EQ(FontSizeFor(1'000'000'000, 18, kResult), 16);
  EXPECT_EQ(FontSizeFor(10'000'000'000, 18, kResult), 15);
  EXPECT_EQ(FontSizeFor(100'000'000'000, 18, kResult), 14);
  EXPECT_EQ(FontSizeFor(1'000'000'000'000, 18, kResult), 12);
  // One step above an amount that is not a power of ten.
  constexpr std::array<FontStep, 1> kJackpot{{{10'000'000'000, 29}}};
  EXPECT_EQ(FontSizeFor(10'000'000'000, 32, kJackpot), 32);
  EXPECT_EQ(FontSizeFor(10'000'000'001, 32, kJackpot), 29);
  // Without steps the base size holds for any amount.
  EXPECT_EQ(FontSizeFor(5, 32, {}), 32);
}

// The index is that of the last listed count not above the given one: 12 lies between 10 and 15
// and takes index 1. The lists here ascend.
TEST(ResultRulesTest, AnArtShowsItsCountAndThoseUpToTheNext) {
  EXPECT_EQ(ArtIndexFor(7, {7, 10, 15}), 0);
  EXPECT_EQ(ArtIndexFor(10, {7, 10, 15}), 1);
  EXPECT_EQ(ArtIndexFor(15, {7, 10, 15}), 2);
  EXPECT_EQ(ArtIndexFor(12, {7, 10, 15}), 1);
  // A count below the first entry still gets the first art, rather than none.
  EXPECT_EQ(ArtIndexFor(3, {7, 10, 15}), 0);
  EXPECT_EQ(ArtIndexFor(40, {7, 10, 15}), 2);
  // With no art to choose from the result is -1, which a caller must rule out before using it as
  // an index.
  EXPECT_EQ(ArtIndexFor(5, {}), -1);
}

}  // namespace
}  // namespace lumora
