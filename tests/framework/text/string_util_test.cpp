/*
 * Fixes the results of the text helpers with literal cases: parsing with a fallback, grouping and
 * shortening numbers, sprite tags, URL queries and character checks. The helpers are called
 * directly, with no platform or scene, and no test depends on another. Most of the cases sit on a
 * boundary, where a rewrite is likeliest to differ.
 */
#include "framework/text/string_util.h"

#include <gtest/gtest.h>

namespace lumora::StringUtil {
namespace {

TEST(StringUtil, ParsesWholeTextsOnly) {
  EXPECT_EQ(ParseInt(" +42 ", -1), 42);
  EXPECT_EQ(ParseInt("-2147483648", -1), INT32_MIN);
  // Each fallback lies outside what its text could be read as, so a partial parse shows: "4.2"
  // must give -1, not 4. 3000000000 is refused for exceeding 32 bits.
  for (const char* text : {"", " ", "4.2", "1,000", "3000000000", "0x10", "+-1", "- 1", "1 2"}) {
    EXPECT_EQ(ParseInt(text, -1), -1) << text;
  }
  EXPECT_EQ(ParseULong("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseULong("-5", 9), 9u);
  EXPECT_EQ(ParseULong("-0", 9), 0u);
  // Commas are dropped before the point, so this is -1234.5 times 10; a comma after the point, as
  // in "1.2,3", is refused.
  EXPECT_EQ(ParseDouble(" -1,234.5e1 "), -12345);
  for (const char* text : {"1.2,3", "1e999", "nan", "."})
    EXPECT_EQ(ParseDouble(text, 7), 7) << text;
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
  EXPECT_EQ(ParseFloat("1e39", 7), 7);
  EXPECT_TRUE(ParseBoolean(" TRUE "));
  EXPECT_FALSE(ParseBoolean("False", true));
  EXPECT_TRUE(ParseBoolean("0", true));
}

TEST(StringUtil, GroupsDigits) {
  EXPECT_EQ(ToComma(1234567), "1,234,567");
  EXPECT_EQ(ToComma(-123456), "-123,456");
  EXPECT_EQ(ToComma(UINT64_MAX), "18,446,744,073,709,551,615");
  EXPECT_EQ(ToComma("1234"), "1,234");
  EXPECT_EQ(ToComma("1,234"), "0");
  EXPECT_EQ(ToComma(""), "");
}

// Digits past the second decimal are cut, not rounded: 1,999,999 gives 1.99M. Cutting in binary
// floating point would fail for 4.35, since 4.35 * 100 comes out just under 435. INT64_MIN has no
// positive counterpart in 64 bits, so it cannot simply be negated.
TEST(StringUtil, CutsToUnitsWithoutLosingADigit) {
  const std::pair<int64_t, const char*> cases[] = {
      {999, "999"},
      {1000, "1K"},
      {1150, "1.15K"},
      {1050, "1.05K"},
      {-2500, "-2.5K"},
      {1'999'999, "1.99M"},
      {4'350'000, "4.35M"},
      {999'999'999, "999.99M"},
      {1'000'000'000'000, "1T"},
      {1'500'000'000'000'000, "1,500T"},
      {INT64_MIN, "-9,223,372.03T"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ToUnit(value), text);
  EXPECT_EQ(ToUnit(500'000, 1000, 2, 2), "500,000");
  EXPECT_EQ(ToUnit(5'000'000, 1000, 2, 2), "5M");
  EXPECT_EQ(ToUnit(50'000, 100'000), "50,000");
  // Here the unit stays at K above a million: 1,234.567 is cut to one decimal.
  EXPECT_EQ(ToUnit(1'234'567, 1000, 1, 0, 1), "1,234.5K");

  EXPECT_EQ(ToUnitPosition(123'456, 4), "123K");
  EXPECT_EQ(ToUnitPosition(1234, 4), "1,234");
  // The sign takes one of the four positions and a comma takes none, so 1234 fits in full and
  // -1234 does not.
  EXPECT_EQ(ToUnitPosition(-1234, 4), "-1K");
  EXPECT_EQ(ToUnitPosition(5'000'000'000'000'000, 2), "5,000T");
}

TEST(StringUtil, WritesNumbersAsIcons) {
  EXPECT_EQ(GetNumberToEmojiString(1234, true),
            "<sprite=1><sprite=10><sprite=2><sprite=3><sprite=4>");
  EXPECT_EQ(GetNumberToEmojiString(-7), "<sprite=7>");
  EXPECT_EQ(GetNumberToEmojiString(-7, true), "<sprite=0>");
  EXPECT_EQ(GetEmojiString('$'), "<sprite=12>");
}

TEST(StringUtil, ParsesQueries) {
  const std::map<std::string, std::string> expected{
      {"a", "3"}, {"b", "x y"}, {"bare", ""}, {"d", "e"}, {"f", "g"}};
  // The query is decoded before it is split, so %26 separates `bare` from `b`. Of the two values
  // for `a` the later one stays.
  EXPECT_EQ(ParseURLParameter("http://h/?a=1&&b=x+y%26bare&c=d=e&f=g=h=i&a=3"), expected);
  for (const char* url : {"", "http://h/", "http://h/?", "http://h/? "}) {
    EXPECT_FALSE(ParseURLParameter(url)) << url;
  }
}

TEST(StringUtil, ConvertsAndClassifiesCharacters) {
  // One question mark stands for each character outside ASCII, not for each of its UTF-8 bytes.
  EXPECT_EQ(GetBytes("aé한"), "a??");
  EXPECT_EQ(ConvertHexStringToByteArray("4a4B"), "JK");
  EXPECT_THROW(ConvertHexStringToByteArray("4a4"), std::invalid_argument);
  EXPECT_THROW(ConvertHexStringToByteArray("4g"), std::invalid_argument);
  EXPECT_TRUE(CheckUnicodeString("abc한"));
  EXPECT_FALSE(CheckUnicodeString("Éa Ж 1🍒"));
  EXPECT_EQ(ToCountryCode(SystemLanguage::Dutch), "BE");
  EXPECT_EQ(ToCountryCode(static_cast<SystemLanguage>(99)), "US");
}

}  // namespace
}  // namespace lumora::StringUtil
