/*
 * Measures letters and renders letters and emoji in white through SDL_ttf. A public call locks
 * `m_mutex`, picks a `Face`, which is opened on first use and kept until the destructor, and works
 * on its `TTF_Font`. That font carries its size and outline from call to call, so `Face::At` has
 * to set both before they matter. The library mutex guards calls that touch state shared by all
 * fonts; it is taken while `m_mutex` is held, never the other way round.
 */
#include "platform/render/raster/fonts.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <stdexcept>

#include "platform/render/raster/surface.h"

namespace lumora {
namespace {

constexpr const char* kLetterFile = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-{}.otf";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// Indexed by the value of `FontWeight`, so the order must follow that enumeration.
constexpr std::array kWeightNames = {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"};
// Letters that League Spartan lacks, Hangul among them, in two weights: up to Medium, and above.
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/nanum/NanumSquare{}.ttf";
constexpr std::array kFallbackWeightNames = {"R", "B"};

// The library measures in whole pixels, so measures are taken at a large size.
constexpr int kMeasuringSize = 1000;
// White, so that a colour can be multiplied in afterwards.
constexpr SDL_Color kInk{255, 255, 255, 255};

// Fonts on several threads share the library, which opens and closes one face at a time.
std::mutex& LibraryMutex() {
  // One for the whole process, not one for each `Fonts`. It is not recursive, so nothing that
  // locks it may be called while it is held.
  static std::mutex mutex;
  return mutex;
}

TTF_Font* Open(const std::string& file) {
  const std::scoped_lock lock(LibraryMutex());
  return TTF_OpenFont(file.c_str(), kMeasuringSize);
}

// Cuts away the empty edges.
Fonts::Glyph Trimmed(const Bitmap& bitmap, Vec2 topLeft) {
  // Both start beyond the opposite side, so the first inked pixel sets them, and a negative `max`
  // afterwards means that there was none.
  glm::ivec2 min(bitmap.width, bitmap.height), max(-1);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.At(x, y).a == 0) continue;
      min = glm::min(min, {x, y});
      max = glm::max(max, {x, y});
    }
  }
  if (max.x < 0) return {};
  // One empty pixel stays all round, so that the edges are filtered smoothly.
  min -= 1;
  max += 1;
  // Rows run down but `topLeft` runs up: with a top at 700 and the first ink in row 100, one empty
  // row is kept and the new top is 601.
  Fonts::Glyph glyph{Bitmap(max.x - min.x + 1, max.y - min.y + 1), topLeft + Vec2(min.x, -min.y)};
  Composite(glyph.coverage, bitmap, -min.x, -min.y);
  return glyph;
}

}  // namespace

// Owns one open font, and remembers its size and outline so that setting them again costs nothing.
struct Fonts::Face {
  explicit Face(const std::string& file) : font(Open(file)) {
    if (!font) throw std::runtime_error(fmt::format("cannot open the font {}", file));
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
  }
  Face(const Face&) = delete;
  ~Face() {
    const std::scoped_lock lock(LibraryMutex());
    TTF_CloseFont(font);
  }

  // Leaving out `newOutline` removes an outline that an earlier call had set.
  TTF_Font* At(int newSize, int newOutline = 0) {
    if (size != newSize) TTF_SetFontSize(font, size = newSize);
    if (outline != newOutline) {
      // A stroker is made by the library.
      const std::scoped_lock lock(LibraryMutex());
      TTF_SetFontOutline(font, outline = newOutline);
    }
    return font;
  }

  // The shaped width of up to two letters. Bars on both sides keep overhangs out of it.
  float Width(char32_t first, char32_t second) {
    // Both letters are packed into one key. A zero stands for no letter, so (0, 0) is the width of
    // the bars alone.
    const auto [entry, isNew] = widths.try_emplace(uint64_t{first} << 32 | second);
    if (isNew) {
      std::vector<Uint16> text{'|'};
      for (const char32_t letter : {first, second, U'|'}) {
        if (letter) text.push_back(static_cast<Uint16>(letter));
      }
      text.push_back(0);
      int width = 0;
      TTF_SizeUNICODE(At(kMeasuringSize), text.data(), &width, nullptr);
      entry->second = static_cast<float>(width) / kMeasuringSize;
    }
    return entry->second;
  }

  TTF_Font* font;
  int size = kMeasuringSize;
  int outline = 0;
  // In ems, with the two bars included.
  std::unordered_map<uint64_t, float> widths;
};

Fonts::Fonts() {
  const std::scoped_lock lock(LibraryMutex());
  if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
}

Fonts::~Fonts() {
  // Faces must close before the library quits, and each closes under the library mutex, so that is
  // locked only afterwards.
  m_letters = {};
  m_fallbacks = {};
  m_emoji.reset();
  const std::scoped_lock lock(LibraryMutex());
  TTF_Quit();
}

Fonts::Face& Fonts::Letters(FontWeight weight) {
  const auto index = static_cast<size_t>(weight);
  std::unique_ptr<Face>& face = m_letters.at(index);
  if (!face) face = std::make_unique<Face>(fmt::format(kLetterFile, kWeightNames[index]));
  return *face;
}

Fonts::Face& Fonts::Fallback(FontWeight weight) {
  const size_t index = weight > FontWeight::Medium ? 1 : 0;
  std::unique_ptr<Face>& face = m_fallbacks.at(index);
  if (!face) face = std::make_unique<Face>(fmt::format(kFallbackFile, kFallbackWeightNames[index]));
  return *face;
}

Fonts::Face& Fonts::FaceOf(char32_t letter, FontWeight weight) {
  Face& letters = Letters(weight);
  // Characters up to the tilde are taken from the letter face without asking. A letter that
  // neither face has also goes there.
  if (letter <= U'~' || TTF_GlyphIsProvided32(letters.font, letter)) return letters;
  Face& fallback = Fallback(weight);
  return TTF_GlyphIsProvided32(fallback.font, letter) ? fallback : letters;
}

Fonts::Face& Fonts::Emoji() {
  if (!m_emoji) m_emoji = std::make_unique<Face>(kEmojiFile);
  return *m_emoji;
}

bool Fonts::HasLetter(char32_t letter) {
  const std::scoped_lock lock(m_mutex);
  // The Bold face answers for all weights.
  return letter <= U'~' || TTF_GlyphIsProvided32(Letters(FontWeight::Bold).font, letter);
}

bool Fonts::HasFallbackLetter(char32_t letter) {
  const std::scoped_lock lock(m_mutex);
  return TTF_GlyphIsProvided32(Fallback(FontWeight::Bold).font, letter);
}

bool Fonts::HasEmoji(char32_t emoji) {
  const std::scoped_lock lock(m_mutex);
  return TTF_GlyphIsProvided32(Emoji().font, emoji);
}

float Fonts::Advance(char32_t letter, FontWeight weight) {
  const std::scoped_lock lock(m_mutex);
  Face& face = FaceOf(letter, weight);
  // The bars cancel out: if "|A|" is 1.1 wide and "||" is 0.5, the letter advances 0.6.
  return face.Width(letter, 0) - face.Width(0, 0);
}

float Fonts::Kerning(char32_t left, char32_t right, FontWeight weight) {
  const std::scoped_lock lock(m_mutex);
  Face& face = FaceOf(left, weight);
  // Letters of two faces have no kerning between them.
  if (&face != &FaceOf(right, weight)) return 0;
  // What remains is the change made by the pair: 1.6 for both letters, less 1.1 and 0.6, gives
  // -0.1. `Advance` locks `m_mutex` again, which is why it is recursive.
  return face.Width(left, right) - face.Width(left, 0) - Advance(right, weight);
}

Fonts::Glyph Fonts::RenderLetter(char32_t letter, FontWeight weight, int size, int outline) {
  const std::scoped_lock lock(m_mutex);
  Face& face = FaceOf(letter, weight);
  int minX = 0, maxY = 0;
  TTF_GlyphMetrics32(face.At(size), letter, &minX, nullptr, nullptr, &maxY, nullptr);
  // The rendered surface starts at the pen, or further left where the letter overhangs it, and its
  // top is the ascent or the letter's own top if that is higher. Size and outline were set by `At`
  // just above.
  const Vec2 topLeft(std::min(minX, 0), std::max(TTF_FontAscent(face.font), maxY));
  const Bitmap body = TakeSurface(TTF_RenderGlyph32_Blended(face.font, letter, kInk));
  if (outline == 0) return Trimmed(body, topLeft);

  // A stroke alone is hollow.
  Bitmap grown = TakeSurface(TTF_RenderGlyph32_Blended(face.At(size, outline), letter, kInk));
  // The outlined surface is larger by `outline` on each side, so the body is shifted by as much to
  // fill the stroke, and the corner below moves left and up.
  Composite(grown, body, outline, outline);
  return Trimmed(grown, topLeft + Vec2(-outline, outline));
}

Bitmap Fonts::RenderEmoji(std::string_view emoji) {
  const std::scoped_lock lock(m_mutex);
  const Bitmap drawn =
      TakeSurface(TTF_RenderUTF8_Blended(Emoji().font, std::string(emoji).c_str(), kInk));
  // The height sets the side. A wider drawing loses equal parts on both sides: 136 by 128 is laid
  // at -4.
  Bitmap square(drawn.height, drawn.height);
  Composite(square, drawn, (square.width - drawn.width) / 2, 0);
  return square;
}

}  // namespace lumora
