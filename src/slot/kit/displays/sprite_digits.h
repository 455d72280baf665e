#pragma once

#include <string>
#include <string_view>

#include "app/framework/counters/number_count.h"

namespace lumora {

// The digits, the comma and the point: the glyphs of most sprite fonts of amounts.
inline constexpr std::string_view kDigitsCommaPoint = "0123456789,.";

// Each character of `text` as the inline sprite "<sprite=i>", where i is its place in `glyphs`.
// A character that the glyphs lack is left out.
std::string SpriteDigitTags(std::string_view text, std::string_view glyphs = kDigitsCommaPoint);

// An amount drawn in a sprite font: the counter's text (header, number in its format, footer) with
// every character turned into its glyph's tag. `glyphs` gives the font's order.
class SpriteDigitCount : public NumberCount {
 public:
  std::string glyphs{kDigitsCommaPoint};

  void Bind(Binder& b) override;
  void WriteNumber(uint64_t value) override;
  // The tags of the text that was composed last.
  const std::string& GetEmojiString() const { return m_tags; }
  // The tag of one character, or nothing.
  std::string GetEmoji(char character) const;

 private:
  std::string m_tags;
};

}  // namespace lumora
