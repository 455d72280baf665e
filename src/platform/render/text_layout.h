#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/text_style.h"

namespace lumora {

class Fonts;

// A letter, or a picture in a line of text: an emoji, an icon or an underline.
struct PlacedGlyph {
  // Where a picture is drawn.
  Rect IconBox() const;

  char32_t letter = 0;  // 0 for a picture.
  Picture icon;
  bool isUnderline = false;
  Vec2 pen{0};  // Its left end on the baseline.
  float advance = 0;
  float size = 0;
  FontWeight weight = FontWeight::Bold;
  std::optional<Color> color;  // From a tag; replaces the text's colour and gradient.
};

// Text is drawn in up to three passes over its glyphs: shadow, outline, body.
struct TextPass {
  // The premultiplied colour of `glyph` at `height` above its baseline.
  Vec4 ColorOf(const PlacedGlyph& glyph, float height) const;

  bool isBody = false;
  Vec2 offset{0};
  float outline = 0;
  Color color;
  const Gradient* gradient = nullptr;
};

// A text broken into lines and placed in a box, in design pixels with y up. It needs no display.
// Text that does not fit overflows the box; a box without width or height sets no limit that way,
// and is the line or point that the text is aligned to.
//
// Rich text knows <color=#rgb>, <size=40> (also +4, -4, 80%), <align=center>, <b>, <i>, <u>, their
// closing tags, <br>, <sprite=2> and <sprite name="coin">, a sprite with an optional color=#rgb.
// Anything else in angle brackets is shown as it stands.
class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box);

  // For use outside a running client, where there is no standard icon set.
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box, Fonts& fonts);

  // The room that the text takes: the widest line by the height of all lines.
  Vec2 Size() const { return m_size; }

  int LineCount() const { return m_lineCount; }

  // The style's size, or less when the text was shrunk.
  float FontSize() const { return m_fontSize; }

  // In reading order, spaces included; underlines come last.
  const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }

  // The passes in drawing order. They point into this layout.
  std::vector<TextPass> Passes(const Color& color) const;

  // Layouts of one id hold the same glyphs: a copy keeps it, a layout made anew gets another.
  uint64_t Id() const { return m_id; }

 private:
  static uint64_t NextId();

  void Arrange(std::string_view text, const TextStyle& style, const std::vector<TextIcon>& icons,
               const Rect& box, Fonts& fonts);

  std::vector<PlacedGlyph> m_glyphs;
  Vec2 m_size{0};
  int m_lineCount = 0;
  float m_fontSize = 0;
  Gradient m_gradient;
  Stroke m_outline;
  TextShadow m_shadow;
  uint64_t m_id = NextId();
};

// The room that `text` takes at the style's full size, wrapped at `width` if the style wraps.
Vec2 MeasureText(std::string_view text, TextStyle style, float width = 0);

}  // namespace lumora
