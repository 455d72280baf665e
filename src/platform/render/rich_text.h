#pragma once

#include <string_view>
#include <vector>

#include "platform/render/text_layout.h"

namespace lumora {

// A measured glyph that has no place yet.
struct TextAtom {
  bool IsSpace() const { return glyph.letter == U' '; }
  bool IsLineBreak() const { return glyph.letter == U'\n'; }

  PlacedGlyph glyph;
  float gap = 0;  // Kerning and letter spacing before it.
  TextAlign align = TextAlign::Center;
  bool underlined = false;
};

// Reads UTF-8 text, and its tags if the style is rich, at the style's full size.
std::vector<TextAtom> ReadRichText(std::string_view text, const TextStyle& style,
                                   const std::vector<TextIcon>& icons, Fonts& fonts);

}  // namespace lumora
