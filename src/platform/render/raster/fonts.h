#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/render/raster/bitmap.h"
#include "platform/render/text_style.h"

namespace lumora {

// The typefaces: League Spartan for letters, Noto Color Emoji for what it lacks, and Nanum Square
// for the letters that neither has, Hangul among them; a text takes each glyph from the first that
// has it. Each file is opened when it is first needed. Measures are in ems, that is for a font
// size of 1. Each thread that renders has Fonts of its own; each call still holds a lock, so that
// they may be shared.
class Fonts {
 public:
  // The height of a capital letter. Lines are centred on it, since most texts are capitals.
  static constexpr float kCapHeight = 0.66f;

  struct Glyph {
    Bitmap coverage;  // White.
    Vec2 topLeft{0};  // In pixels from the pen on the baseline, y up.
  };

  Fonts();
  ~Fonts();

  bool HasLetter(char32_t letter);  // In League Spartan.
  bool HasFallbackLetter(char32_t letter);
  bool HasEmoji(char32_t emoji);
  float Advance(char32_t letter, FontWeight weight);
  float Kerning(char32_t left, char32_t right, FontWeight weight);

  // The letter at `size` pixels an em, grown by `outline` pixels all round.
  Glyph RenderLetter(char32_t letter, FontWeight weight, int size, int outline);

  // One emoji, which may be a sequence of code points, on a square.
  Bitmap RenderEmoji(std::string_view emoji);

 private:
  struct Face;

  Face& Letters(FontWeight weight);
  Face& Fallback(FontWeight weight);
  // The face that draws the letter: the letters' own where it has the letter.
  Face& FaceOf(char32_t letter, FontWeight weight);
  Face& Emoji();

  std::array<std::unique_ptr<Face>, static_cast<size_t>(FontWeight::Black) + 1> m_letters;
  std::array<std::unique_ptr<Face>, 2> m_fallbacks;
  std::unique_ptr<Face> m_emoji;
  std::recursive_mutex m_mutex;
};

}  // namespace lumora
