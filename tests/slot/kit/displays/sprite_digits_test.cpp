#include "slot/kit/displays/sprite_digits.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

// Each character becomes the tag of its place among the glyphs; what the font lacks is dropped.
TEST(SpriteDigitTags, ByThePlaceOfEachGlyph) {
  const std::string_view money = "0123456789,$KBM";
  for (const auto& [text, glyphs, tags] : {
           std::tuple{"1,234.5", kDigitsCommaPoint,
                      "<sprite=1><sprite=10><sprite=2><sprite=3><sprite=4><sprite=11><sprite=5>"},
           std::tuple{"$ 90", kDigitsCommaPoint, "<sprite=9><sprite=0>"},
           std::tuple{"$1.5K", money, "<sprite=11><sprite=1><sprite=5><sprite=12>"},
           std::tuple{"WIN", kDigitsCommaPoint, ""},
           // The shared picture digits draw the point and every unit letter.
           std::tuple{"1.5T", kPictureDigits, "<sprite=1><sprite=16><sprite=5><sprite=15>"},
           std::tuple{"$2.25B", kPictureDigits,
                      "<sprite=11><sprite=2><sprite=16><sprite=2><sprite=5><sprite=13>"},
       }) {
    EXPECT_EQ(SpriteDigitTags(text, glyphs), tags) << text;
  }
  EXPECT_EQ(SpriteDigitTags("1,2", kDigitsCommaPoint, "#494949"),
            "<sprite=1 color=#494949><sprite=10 color=#494949><sprite=2 color=#494949>");
}

class SpriteDigitCountTest : public UiTest {
 protected:
  Node& m_canvas = BuildCanvas(R"(
    {"name": "Amount", "size": [600, 90],
     "components": {"Text": {"fontSize": 60},
                    "SpriteDigitCount": {"numberFormat": "COMMA", "header": "x", "duration": 1}}},
    {"name": "Money", "size": [600, 90],
     "components": {"Text": {"fontSize": 60},
                    "SpriteDigitCount": {"numberFormat": "UNIT", "header": "$",
                                         "glyphs": "0123456789,$KBM"}}})");
  SpriteDigitCount& Amount() { return *m_canvas.Find("Amount")->Get<SpriteDigitCount>(); }
  SpriteDigitCount& Money() { return *m_canvas.Find("Money")->Get<SpriteDigitCount>(); }
  std::string TextOf(std::string_view name) { return m_canvas.Find(name)->Get<Text>()->GetText(); }
};

// The counter writes its whole composed text in tags, counting ones included, in the format and
// with the glyphs that its template gives.
TEST_F(SpriteDigitCountTest, WritesItsFormattedAmountInTags) {
  Amount().SetNumber(1234, 0);
  Step();
  EXPECT_EQ(TextOf("Amount"), "<sprite=1><sprite=10><sprite=2><sprite=3><sprite=4>");
  EXPECT_EQ(Amount().GetEmojiString(), TextOf("Amount"));
  EXPECT_EQ(Amount().GetEmoji('.'), "<sprite=11>");
  EXPECT_EQ(Amount().GetEmoji('x'), "");

  Amount().SetNumber(2000, 1);
  RunFor(0.5f);
  EXPECT_NE(TextOf("Amount"), "<sprite=2><sprite=10><sprite=0><sprite=0><sprite=0>");
  RunFor(0.6f);
  EXPECT_EQ(TextOf("Amount"), "<sprite=2><sprite=10><sprite=0><sprite=0><sprite=0>");

  Money().SetNumber(1500, 0);
  Step();
  EXPECT_EQ(TextOf("Money"), "<sprite=11><sprite=1><sprite=5><sprite=0><sprite=12>");
}

// A tinted write shows the amount once in the tint; the next write is plain again.
TEST_F(SpriteDigitCountTest, WritesOnceTinted) {
  Amount().SetNumber(70, 0);
  Step();
  Amount().WriteTinted("#494949");
  EXPECT_EQ(TextOf("Amount"), "<sprite=7 color=#494949><sprite=0 color=#494949>");
  Amount().SetNumber(8, 0);
  Step();
  EXPECT_EQ(TextOf("Amount"), "<sprite=8>");
}

// The animated counter writes every step of its count, header and format included, in the tags of
// the glyphs that its template gives.
TEST_F(SpriteDigitCountTest, TheAnimatedCounterWritesEachStepInTags) {
  Node& canvas = BuildCanvas(R"(
    {"name": "Counted", "size": [600, 90],
     "components": {"Text": {"fontSize": 60},
                    "AnimatedSpriteDigitCount": {"numberFormat": "COMMA", "header": "$",
                                                 "duration": 1, "glyphs": "0123456789,$"}}})");
  AnimatedSpriteDigitCount& counted = *canvas.Find("Counted")->Get<AnimatedSpriteDigitCount>();
  const auto shown = [&] { return canvas.Find("Counted")->Get<Text>()->GetText(); };
  counted.SetNumber(1500, false);
  Step();
  EXPECT_EQ(shown(), "<sprite=11><sprite=1><sprite=10><sprite=5><sprite=0><sprite=0>");
  EXPECT_EQ(counted.GetEmojiString(), shown());

  counted.SetNumber(2000, true);
  RunFor(0.5f);
  EXPECT_NE(shown(), "<sprite=11><sprite=2><sprite=10><sprite=0><sprite=0><sprite=0>");
  RunFor(0.6f);
  EXPECT_EQ(shown(), "<sprite=11><sprite=2><sprite=10><sprite=0><sprite=0><sprite=0>");
}

}  // namespace
}  // namespace lumora
