#pragma once

#include <string>
#include <string_view>

#include "app/framework/counters/number_count.h"
#include "framework/counting/animated_number_count.h"

namespace lumora {

// The digits, the comma and the point: the glyphs of most sprite fonts of amounts.
inline constexpr std::string_view kDigitsCommaPoint = "0123456789,.";
// The glyphs of the shared picture digits (kit/counters/digits), in their order: every character
// that a comma, unit or dollar amount is written with, "1.5T" and "$12,345" alike.
inline constexpr std::string_view kPictureDigits = "0123456789,$KBMT.-+/xX ";

// Each character of `text` as the inline sprite "<sprite=i>", where i is its place in `glyphs`,
// or "<sprite=i color=#rrggbb>" in a `tint`. A character that the glyphs lack is left out.
std::string SpriteDigitTags(std::string_view text, std::string_view glyphs = kDigitsCommaPoint,
                            std::string_view tint = {});

// An amount drawn in a sprite font: the counter's text (header, number in its format, footer) with
// every character turned into its glyph's tag. `glyphs` gives the font's order.
class SpriteDigitCount : public NumberCount {
 public:
  std::string glyphs{kDigitsCommaPoint};

  void Bind(Binder& b) override;
  void WriteNumber(uint64_t value) override;
  // Writes the amount shown once more, every glyph in `tint` ("#494949"); the next write is plain.
  void WriteTinted(std::string_view tint);
  // The tags of the text that was composed last.
  const std::string& GetEmojiString() const { return m_tags; }
  // The tag of one character, or nothing.
  std::string GetEmoji(char character) const;

 private:
  std::string m_tags;
  std::string m_tint;
};

// A counting amount drawn in a sprite font: every step of the count writes the counter's text
// (header, number in its format, footer) as the tags of `glyphs`.
class AnimatedSpriteDigitCount : public AnimatedNumberCount {
 public:
  std::string glyphs{kDigitsCommaPoint};

  void Bind(Binder& b) override;
  void UpdateText() override;
  // The tags of what was composed last.
  const std::string& GetEmojiString() const { return m_tags; }

 private:
  std::string m_tags;
};

}  // namespace lumora
