/*
 * Lays out short marked-up texts and checks the glyphs, sizes and line counts that come back. A
 * test gives TextLayout a text, a style and a box, then reads the result. Where a width depends on
 * the typeface, MeasureText or the box supplies the number to compare with.
 */
#include "platform/render/text_layout.h"

#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using TextLayoutTest = PlatformTest;

// The letters, with "#" for each picture.
std::string Shown(const TextLayout& layout) {
  std::string text;
  for (const PlacedGlyph& glyph : layout.Glyphs()) {
    // The letter is cut down to a char, so texts compared this way must show ASCII letters only.
    text += glyph.icon ? '#' : static_cast<char>(glyph.letter);
  }
  return text;
}

TEST_F(TextLayoutTest, ReadsTagsEmojiAndBrokenText) {
  const TextStyle style{.icons = {{"coin", Picture::White()}, {"big gem", Picture::Emoji("💎")}}};
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</b><color=#f00>b</color></color>c", "abc"},
      {"a<#ffcc00>b<#no>", "ab<#no>"},
      {"<sprite=1> 5<sprite name=\"big gem\">", "# 5#"},
      {"<sprite=2><sprite=-1><sprite name=\"x\">a", "a"},
      {"1 < 2 <odd> <color=no><size=0><", "1 < 2 <odd> <color=no><size=0><"},
      {"a🍒b", "a#b"},
      {"👨‍👩‍👧❤️👍🏽🇫🇷🇩🇪7️⃣", "######"},
      {"a\xff\xe2\x82", "a??"},
      {"a\r\nb", "ab"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Shown({text, style, {}}), shown) << text;
  EXPECT_EQ(Shown({"<b>a", {.richText = false}, {}}), "<b>a");
}

// Hangul, which League Spartan lacks, comes from the face that has it, a syllable nearly an em
// wide; what no face has is a question mark.
TEST_F(TextLayoutTest, TakesLettersThatTheTypefaceLacksFromAnotherFace) {
  const TextLayout layout("A한✓", {.fontSize = 40}, {});
  const auto& glyphs = layout.Glyphs();
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].letter, U'한');
  EXPECT_GT(glyphs[1].advance, 0.7f * 40);
  EXPECT_EQ(glyphs[2].letter, U'?');
}

TEST_F(TextLayoutTest, ClosingTagsRestoreTheOuterValue) {
  const TextLayout layout(
      "<size=40><color=#f00>a<size=50%><color=#00f>b</color></size>c</color></size>d",
      {.fontSize = 20}, {});
  const auto& glyphs = layout.Glyphs();
  ASSERT_EQ(glyphs.size(), 4u);
  // The 50% is taken of the style's 20, not of the 40 around it, which would give 20 here.
  EXPECT_EQ(glyphs[1].size, 10);
  EXPECT_EQ(glyphs[1].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(glyphs[2].size, 40);
  EXPECT_EQ(glyphs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(glyphs[3].size, 20);
  EXPECT_FALSE(glyphs[3].color);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsOnlyWordsThatCannotFit) {
  const TextStyle style{.wrap = true};
  const float width = MeasureText("spin the", style).x;
  const auto lines = [&](const char* text) { return TextLayout(text, style, {.max = {width, 0}}); };
  EXPECT_EQ(lines("spin the").LineCount(), 1);
  // The space at which a line breaks leaves no glyph, so the two lines join as "thereels".
  EXPECT_EQ(Shown(lines("spin the reels")), "spin thereels");
  EXPECT_EQ(lines("a\n\nb").LineCount(), 3);
  EXPECT_LE(lines("WWWWWWWWWWWWWWWW").Size().x, width);
  // A box narrower than one letter still gets one letter on each line.
  EXPECT_EQ(TextLayout("WW", style, {.max = {1, 0}}).LineCount(), 2);
}

TEST_F(TextLayoutTest, ShrinksJustEnoughAndNeverBelowTheLeast) {
  const TextStyle style{.fontSize = 60, .wrap = true, .shrink = true, .minFontSize = 10};
  const TextLayout fitted("1,250,000,000", style, {.max = {150, 200}});
  EXPECT_EQ(fitted.LineCount(), 1);
  // The width must come to between 148.9 and 150.1, so shrinking has to stop close to the 150 of
  // the box.
  EXPECT_NEAR(fitted.Size().x, 149.5f, 0.6f);
  EXPECT_EQ(TextLayout("1", style, {.max = {150, 200}}).FontSize(), 60);
  // Even size 10 is too big for this box; the text then stays at 10 and overflows.
  EXPECT_FLOAT_EQ(TextLayout("1,250,000,000", style, {.max = {5, 5}}).FontSize(), 10);
}

TEST_F(TextLayoutTest, AlignsEachLineInItsBox) {
  const TextLayout layout("a\n<align=right>b</align>\n<align=center>c",
                          {.align = TextAlign::Left, .verticalAlign = VerticalAlign::Top},
                          {{100, 0}, {300, 500}});
  const auto& glyphs = layout.Glyphs();
  EXPECT_FLOAT_EQ(glyphs[0].pen.x, 100);
  EXPECT_FLOAT_EQ(glyphs[1].pen.x + glyphs[1].advance, 300);
  // The middle of the box is (100 + 300) / 2 = 200.
  EXPECT_FLOAT_EQ(glyphs[2].pen.x + glyphs[2].advance / 2, 200);
  // y grows upwards, so the first line lies just below the top at 500 and the next one lower
  // still.
  EXPECT_NEAR(glyphs[0].pen.y, 500 - 32, 5);
  EXPECT_LT(glyphs[1].pen.y, glyphs[0].pen.y - 32);
}

TEST_F(TextLayoutTest, Kerns) {
  EXPECT_LT(MeasureText("AV", {}).x, MeasureText("A", {}).x + MeasureText("V", {}).x - 0.5f);
}

}  // namespace
}  // namespace lumora
