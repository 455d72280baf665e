#include "platform/base/json.h"

#include <gmock/gmock.h>

#include "platform/base/color.h"
#include "platform/base/enum_names.h"

namespace lumora {
namespace {

TEST(Json, KeepsDocumentOrderAndSixtyFourBits) {
  const std::string text = R"({"z":9007199254740993,"a":[1,2.5,"x",true,null],"m":{}})";
  const Json value = Json::Parse(text).value();
  EXPECT_EQ(value.Dump(), text);
  EXPECT_EQ(value["z"].AsInt(), 9007199254740993);
  EXPECT_EQ(Json::FromCbor(value.ToCbor()), value);
}

TEST(Json, WhatIsMissingReadsAsNull) {
  const Json value = JsonObject{{"list", JsonArray{1}}};
  EXPECT_TRUE(value["other"]["deeper"][3].IsNull());
  EXPECT_TRUE(value["list"][-1].IsNull());
  EXPECT_EQ(value["list"].AsInt(7), 7);
}

TEST(Json, ChangingACopyLeavesTheOriginal) {
  const Json original = JsonObject{{"inner", JsonObject{{"n", 1}}}};
  Json copy = original;
  copy.Edit("inner").Set("n", 2);
  EXPECT_EQ(original["inner"]["n"].AsInt(), 1);
  EXPECT_EQ(copy["inner"]["n"].AsInt(), 2);
}

TEST(Json, EqualValuesHashAlikeAndStructureCounts) {
  const Json built = JsonObject{{"a", JsonArray{1, 2.5, "x", true, nullptr}}, {"b", JsonObject{}}};
  const Json parsed = Json::Parse(R"({"a": [1, 2.5, "x", true, null], "b": {}})").value();
  EXPECT_EQ(built, parsed);
  EXPECT_EQ(built.Hash(), parsed.Hash());
  EXPECT_EQ(Json(0.0).Hash(), Json(-0.0).Hash());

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
  EXPECT_FALSE(Json::Parse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Color, ReadsHexForms) {
  EXPECT_EQ(Color::Parse("#f00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Color::Parse("#00ff0000"), (Color{0, 1, 0, 0}));
  for (const char* bad : {"", "#", "#12", "#12345", "#gg0000", "ff0000"}) {
    EXPECT_FALSE(Color::Parse(bad)) << bad;
  }
}

enum class Mood { Unknown = -1, Calm, ETC_2 = 5, Last = 126 };

TEST(EnumNames, ComeFromTheDeclaration) {
  EXPECT_EQ(EnumValues<Mood>(), (std::vector{Mood::Unknown, Mood::Calm, Mood::ETC_2, Mood::Last}));
  EXPECT_EQ(EnumName(Mood::Unknown), "Unknown");
  EXPECT_EQ(EnumName(static_cast<Mood>(3)), "");
  EXPECT_EQ(ParseEnum<Mood>("ETC_2"), Mood::ETC_2);
  EXPECT_EQ(ParseEnum<Mood>("calm"), std::nullopt);
}

}  // namespace
}  // namespace lumora
