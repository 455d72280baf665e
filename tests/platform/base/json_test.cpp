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
