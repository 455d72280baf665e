/*
 * Pins down the JSON value with its parser and writer, then hex colours and enum names. Lookups
 * are lenient, giving null for what is missing, while parsing is strict and returns an empty
 * optional with an error text. Integers and doubles are separate kinds, a difference that shows in
 * parsing, equality, hashing and output.
 */
#include "platform/base/json.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/base/color.h"
#include "platform/base/enum_names.h"

namespace lumora {
namespace {

TEST(Json, KeepsDocumentOrderAndSixtyFourBits) {
  // The number is 2^53 + 1, which a double cannot hold, so it survives only if integers stay
  // integers. Key z before a shows that members are not sorted.
  const std::string text = R"({"z":9007199254740993,"a":[1,2.5,"x",true,null],"m":{}})";
  const Json value = Json::Parse(text).value();
  EXPECT_EQ(value.Dump(), text);
  EXPECT_EQ(value["z"].AsInt(), 9007199254740993);
  EXPECT_EQ(Json::FromCbor(value.ToCbor()), value);
}

TEST(Json, WhatIsMissingReadsAsNull) {
  const Json value = JsonObject{{"list", JsonArray{1}}};
  // Null can itself be indexed by name or position, so a chain of lookups needs no check at each
  // level.
  EXPECT_TRUE(value["other"]["deeper"][3].IsNull());
  EXPECT_TRUE(value["list"][-1].IsNull());
  EXPECT_EQ(value["list"].AsInt(7), 7);
}

TEST(Json, ChangingACopyLeavesTheOriginal) {
  const Json original = JsonObject{{"inner", JsonObject{{"n", 1}}}};
  Json copy = original;
  // Edit reaches the inner object in place; if the copy still shared it, the original would read 2
  // as well.
  copy.Edit("inner").Set("n", 2);
  EXPECT_EQ(original["inner"]["n"].AsInt(), 1);
  EXPECT_EQ(copy["inner"]["n"].AsInt(), 2);
}

TEST(Json, EqualValuesHashAlikeAndStructureCounts) {
  const Json built = JsonObject{{"a", JsonArray{1, 2.5, "x", true, nullptr}}, {"b", JsonObject{}}};
  const Json parsed = Json::Parse(R"({"a": [1, 2.5, "x", true, null], "b": {}})").value();
  EXPECT_EQ(built, parsed);
  EXPECT_EQ(built.Hash(), parsed.Hash());
  // The two zeros compare equal as doubles but differ in their bits, so hashing the raw bits would
  // split equal values.
  EXPECT_EQ(Json(0.0).Hash(), Json(-0.0).Hash());

  // Pairs that a careless hash would confuse: the same leaves nested differently, values swapped
  // between keys, an integer and its double, or a number and its text.
  const std::pair<const char*, const char*> different[] = {
      {"[[1], 2]", "[1, [2]]"},
      {R"({"a": 1, "b": 2})", R"({"a": 2, "b": 1})"},
      {"1", "1.0"},
      {R"("1")", "1"},
      {"[]", "{}"},
      {"[null]", "[]"},
      {R"({"ab": 1})", R"({"a": 1})"},
  };
  for (const auto& [one, other] : different) {
    const Json first = Json::Parse(one).value(), second = Json::Parse(other).value();
    EXPECT_NE(first, second) << one;
    EXPECT_NE(first.Hash(), second.Hash()) << one << " and " << other;
  }
}

TEST(Json, RefusesMalformedAndBottomlessText) {
  std::string error;
  EXPECT_FALSE(Json::Parse("{\n\"a\": }", Json::Comments::Refuse, &error));
  EXPECT_THAT(error, testing::HasSubstr("line 2"));
  EXPECT_FALSE(Json::Parse("1 // one"));
  EXPECT_TRUE(Json::Parse("1 // one", Json::Comments::Allow));
  // Nesting this deep must meet the parser's limit before it can exhaust the stack.
  EXPECT_FALSE(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Json, WritesEachKindAsBefore) {
  // Doubles stay recognisable as such: 1.0 keeps its fraction, and exponents appear at 1e15 and at
  // 0.00001 but not at 1e14 or 0.0001. NaN has no JSON form and becomes null, the largest unsigned
  // value wraps to -1, and an invalid UTF-8 byte turns into U+FFFD. For a repeated key the last
  // value wins but keeps the first one's place.
  const std::pair<Json, std::string_view> cases[] = {
      {Json(), "null"},
      {Json(false), "false"},
      {Json(-9'223'372'036'854'775'807 - 1), "-9223372036854775808"},
      {Json(uint64_t{18'446'744'073'709'551'615u}), "-1"},
      {Json(1.0), "1.0"},
      {Json(-0.0), "-0.0"},
      {Json(0.1), "0.1"},
      {Json(0.0001), "0.0001"},
      {Json(0.00001), "1e-05"},
      {Json(1e14), "100000000000000.0"},
      {Json(1e15), "1e+15"},
      {Json(123456789012345678.0), "1.2345678901234568e+17"},
      {Json(std::nan("")), "null"},
      {Json(std::string("q\"b\\s/\n\t\b\f\r\x01\x1f\x7f", 14)), R"("q\"b\\s/\n\t\b\f\r\u0001\u001f)"
                                                                "\x7f\""},
      {Json("caf\xc3\xa9"), "\"caf\xc3\xa9\""},
      {Json("a\xff\""), "\"a\xef\xbf\xbd\\\"\""},
      {Json(JsonObject{{"a", 1}, {"b", JsonArray{}}, {"a", JsonObject{}}}), R"({"a":{},"b":[]})"},
      {Json(JsonObject{{"k\n", JsonArray{nullptr, true, "x"}}}), R"({"k\n":[null,true,"x"]})"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.Dump(), text);

  const Json nested = JsonObject{{"a", JsonArray{1, JsonObject{}}}, {"b", JsonArray{}}};
  EXPECT_EQ(nested.DumpIndented(), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(Json, ReadsNumbersTextAndRepeatedKeys) {
  const auto dumped = [](std::string_view text) { return Json::Parse(text).value().Dump(); };
  // Read as an integer, so the minus sign is lost, unlike that of -0.0.
  EXPECT_EQ(Json::Parse("-0").value().GetKind(), Json::Kind::Integer);
  // Whole numbers up to 2^64 - 1 fit in 64 bits and wrap to negative above 2^63 - 1; one more, or
  // one below -2^63, turns into a double.
  EXPECT_EQ(Json::Parse("18446744073709551615").value().AsInt(), -1);
  EXPECT_EQ(Json::Parse("18446744073709551616").value().AsDouble(), 18446744073709551616.0);
  EXPECT_EQ(Json::Parse("-9223372036854775809").value().GetKind(), Json::Kind::Double);
  EXPECT_EQ(Json::Parse("1E2").value(), Json(100.0));
  EXPECT_EQ(Json::Parse("2.5e-3").value(), Json(0.0025));
  // Too small a number rounds to zero, whereas 1e400, too large, is refused below.
  EXPECT_EQ(Json::Parse("1e-400").value(), Json(0.0));
  // The surrogate pair becomes one four-byte character. The length 8 is given because the text
  // ends in a zero byte, which would otherwise cut the literal short.
  EXPECT_EQ(Json::Parse(R"("\ud83d\ude00\u00e9\/\u0000")").value().AsString(),
            std::string("\xf0\x9f\x98\x80\xc3\xa9/\0", 8));
  EXPECT_EQ(Json::Parse("\"\xe2\x82\xac\"").value().AsString(), "\xe2\x82\xac");
  EXPECT_EQ(dumped(R"( {"a": 1, "b": [ ], "a": {"c": 2}} )"), R"({"a":{"c":2},"b":[]})");
  EXPECT_EQ(dumped("\xef\xbb\xbf[true]"), "[true]");
  const auto commented =
      Json::Parse("/* a */ {\"x\" // b\n: [1, /**/ 2]} // c", Json::Comments::Allow);
  EXPECT_EQ(commented.value().Dump(), R"({"x":[1,2]})");

  // Besides broken syntax, this covers half a surrogate pair, whether escaped or as raw bytes, an
  // unescaped control character, incomplete UTF-8, and comments where they are not allowed.
  const std::string_view refused[] = {
      "",
      " ",
      "01",
      "1.",
      ".5",
      "-",
      "1e",
      "+1",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1:2}",
      "[1 2]",
      "nul",
      "truex",
      "\"open",
      "\"\\x\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\x01\"",
      "\"\xc3\"",
      "\"\xed\xa0\x80\"",
      "\"\xff\"",
      "1e400",
      "/* */ 1",
      "1 /*",
  };
  for (const std::string_view text : refused) {
    std::string error;
    EXPECT_FALSE(Json::Parse(text, Json::Comments::Refuse, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_FALSE(Json::Parse("1 /*", Json::Comments::Allow));
  // 200 levels are the deepest accepted.
  EXPECT_TRUE(Json::Parse(std::string(200, '[') + std::string(200, ']')));
  EXPECT_FALSE(Json::Parse(std::string(201, '[') + std::string(201, ']')));
}

TEST(Color, ReadsHexForms) {
  EXPECT_EQ(Color::Parse("#f00"), (Color{1, 0, 0, 1}));
  // The last two of eight digits are alpha, here 0; the shorter form above gets alpha 1.
  EXPECT_EQ(Color::Parse("#00ff0000"), (Color{0, 1, 0, 0}));
  for (const char* bad : {"", "#", "#12", "#12345", "#gg0000", "ff0000"}) {
    EXPECT_FALSE(Color::Parse(bad)) << bad;
  }
}

// The values try a negative number, a gap between 0 and 5, a name with a digit and an underscore,
// and a number as high as 126.
enum class Mood { Unknown = -1, Calm, ETC_2 = 5, Last = 126 };

TEST(EnumNames, ComeFromTheDeclaration) {
  EXPECT_EQ(EnumValues<Mood>(), (std::vector{Mood::Unknown, Mood::Calm, Mood::ETC_2, Mood::Last}));
  EXPECT_EQ(EnumName(Mood::Unknown), "Unknown");
  // 3 falls in the gap, so it has no name and yields empty text, not an error.
  EXPECT_EQ(EnumName(static_cast<Mood>(3)), "");
  EXPECT_EQ(ParseEnum<Mood>("ETC_2"), Mood::ETC_2);
  EXPECT_EQ(ParseEnum<Mood>("calm"), std::nullopt);
}

}  // namespace
}  // namespace lumora
