/*
 * Turns a string into glyphs placed in a box, and into the passes that draw them. Arrange reads
 * the text into atoms at the style's full size, ScaleToFit tries line breaks at several scales,
 * and BreakLines runs once more at the scale found. Atoms and lines stay unscaled throughout; the
 * scale is applied only as the results are stored.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/raster/fonts.h"
#include "platform/render/rich_text.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {

constexpr float kLineHeight = 1.15f;
// Lets a text fit a box that was made from its own measure.
constexpr float kSlack = 0.01f;

struct StandardIcons {
  StandardIcons() {
    const std::string name = "kit/text_icons";
    if (Library::BuiltIn().Has(name)) icons = Library::BuiltIn().Data<std::vector<TextIcon>>(name);
  }

  std::vector<TextIcon> icons;
};

// The atoms from `begin` up to but not including `end`, measured before scaling. The space or
// break that ended a line belongs to no line.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  float width = 0;
  float fontSize = 0;  // The largest on it.
};

struct Paragraphs {
  std::vector<Line> lines;
  Vec2 size{0};
  bool splitsWord = false;
};

// Where the line that starts at `begin` ends: at a break, or at the last space before `limit`.
size_t EndOfLine(const std::vector<TextAtom>& atoms, size_t begin, float limit) {
  size_t lastSpace = begin;
  float width = 0;
  for (size_t i = begin; i < atoms.size(); ++i) {
    if (atoms[i].IsLineBreak()) return i;
    if (atoms[i].IsSpace()) lastSpace = i;
    width += (i > begin ? atoms[i].gap : 0) + atoms[i].glyph.advance;
    // A space is counted before this test, so one that overflows ends its own line: at limit 100,
    // with advances of 40 and no gaps, "ab cd" breaks at index 2. The first atom stays even when
    // too wide, or BreakLines would never advance.
    if (width > limit + kSlack && i > begin) return lastSpace > begin ? lastSpace : i;
  }
  return atoms.size();
}

Paragraphs BreakLines(const std::vector<TextAtom>& atoms, const TextStyle& style, float width) {
  Paragraphs result;
  if (atoms.empty()) return result;
  const float limit = style.wrap && width > 0 ? width : INFINITY;
  for (size_t begin = 0;;) {
    Line line{begin, EndOfLine(atoms, begin, limit)};
    for (size_t i = begin; i < line.end; ++i) {
      line.width += (i > begin ? atoms[i].gap : 0) + atoms[i].glyph.advance;
      line.fontSize = std::max(line.fontSize, atoms[i].glyph.size);
    }
    // An empty line is as high as the break that ended it. After a trailing break `begin` is past
    // the last atom, hence the clamp: a letter and a break give two lines, the second sized by the
    // break.
    if (line.end == begin) line.fontSize = atoms[std::min(begin, atoms.size() - 1)].glyph.size;
    result.size.x = std::max(result.size.x, line.width);
    result.size.y += line.fontSize * kLineHeight * (result.lines.empty() ? 1 : style.lineSpacing);
    result.lines.push_back(line);
    if (line.end == atoms.size()) return result;

    const bool atSeparator = atoms[line.end].IsSpace() || atoms[line.end].IsLineBreak();
    result.splitsWord |= !atSeparator;
    // A split word goes on with the very atom that did not fit.
    begin = line.end + (atSeparator ? 1 : 0);
  }
}

// The largest scale of the type, up to 1, at which the text fits with its words whole.
float ScaleToFit(const std::vector<TextAtom>& atoms, const TextStyle& style, Vec2 box) {
  constexpr int kBisections = 9;
  const auto fits = [&](float scale) {
    // Widening the box stands in for shrinking the atoms: 100 pixels at scale 0.5 break like 200
    // at full size.
    const Paragraphs text = BreakLines(atoms, style, box.x / scale);
    const auto within = [&](int axis) {
      return box[axis] <= 0 || text.size[axis] * scale <= box[axis] + kSlack;
    };
    return within(0) && within(1) && !text.splitsWord;
  };
  if (!style.shrink || style.minFontSize >= style.fontSize || fits(1)) return 1;
  // The lower bound is not tested, so text too large even for it overflows. From size 32 down to 8
  // the bounds are 0.25 and 1, and nine halvings leave less than 0.002 between them.
  float fitting = std::max(style.minFontSize, 1.0f) / style.fontSize, tooLarge = 1;
  for (int i = 0; i < kBisections; ++i) {
    const float middle = (fitting + tooLarge) / 2;
    (fits(middle) ? fitting : tooLarge) = middle;
  }
  return fitting;
}

// 0, a half or 1 for the first, middle and last way to align.
float Share(auto align) { return static_cast<int>(align) / 2.0f; }

}  // namespace

Rect PlacedGlyph::IconBox() const {
  constexpr float kUnderlineTop = -0.1f, kUnderlineBottom = -0.17f;
  if (isUnderline) {
    return {pen + Vec2(0, kUnderlineBottom * size), pen + Vec2(advance, kUnderlineTop * size)};
  }
  // Centres the picture on the capitals: were their height 0.7 of the size, a picture of 40 would
  // reach from -6 to 34, about 14.
  const Vec2 corner = pen + Vec2(0, (Fonts::kCapHeight - 1) * size / 2);
  return {corner, corner + Vec2(advance, size)};
}

Vec4 TextPass::ColorOf(const PlacedGlyph& glyph, float height) const {
  // Tagged glyphs and pictures take only the alpha of the pass. An underline has an icon too, but
  // without a tag it is coloured like the letters.
  if (isBody && (glyph.color || (glyph.icon && !glyph.isUnderline))) {
    return Premultiplied(glyph.color.value_or(kWhite)) * color.a;
  }
  // 0 at the top of the capitals, 1 at the baseline and more below it, where underlines lie.
  const float position = 1 - height / (Fonts::kCapHeight * glyph.size);
  return gradient ? Premultiplied(color) * gradient->PremultipliedAt(position)
                  : Premultiplied(color);
}

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box) {
  const bool needsStandardIcons =
      style.icons.empty() && text.find("<sprite") != std::string_view::npos;
  Arrange(text, style, needsStandardIcons ? Service<StandardIcons>().icons : style.icons, box,
          Service<Fonts>());
}

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box,
                       Fonts& fonts) {
  Arrange(text, style, style.icons, box, fonts);
}

void TextLayout::Arrange(std::string_view text, const TextStyle& style,
                         const std::vector<TextIcon>& icons, const Rect& box, Fonts& fonts) {
  // Written this way round, the test also turns away NaN. The layout then stays empty.
  if (!(style.fontSize > 0)) return;
  const std::vector<TextAtom> atoms = ReadRichText(text, style, icons, fonts);
  const float scale = ScaleToFit(atoms, style, box.Size());
  const Paragraphs paragraphs = BreakLines(atoms, style, box.Width() / scale);
  m_size = paragraphs.size * scale;
  m_lineCount = static_cast<int>(paragraphs.lines.size());
  m_fontSize = style.fontSize * scale;
  m_gradient = style.gradient;
  m_outline = {style.outline.width * scale, style.outline.fill};
  m_shadow = {style.shadow.offset * scale, style.shadow.color};

  std::vector<PlacedGlyph> underlines;
  // Starts at the top edge of the text block and moves down line by line. In a box 100 high,
  // middled text of 40 starts 30 below the top; in a box without height, 20 above it.
  float bottom = box.max.y - (box.Height() - m_size.y) * Share(style.verticalAlign);
  for (const Line& line : paragraphs.lines) {
    const float fontSize = line.fontSize * scale;
    // Has to match the sum in BreakLines, or the lines would not fill the measured height.
    bottom -= fontSize * kLineHeight * (line.begin == 0 ? 1 : style.lineSpacing);
    // Must come before `atoms[line.begin]` is read, which for a last empty line can be past the
    // end.
    if (line.begin == line.end) continue;
    // The first atom decides the alignment of the whole line. The baseline is set so that the
    // capitals are centred in the line's height.
    Vec2 pen(box.min.x + (box.Width() - line.width * scale) * Share(atoms[line.begin].align),
             bottom + fontSize * (kLineHeight - Fonts::kCapHeight) / 2);
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen.x += atoms[i].gap * scale;
      PlacedGlyph& glyph = m_glyphs.emplace_back(atoms[i].glyph);
      glyph.pen = pen;
      glyph.size *= scale;
      glyph.advance *= scale;
      pen.x += glyph.advance;
      if (!atoms[i].underlined) continue;
      // Within an underlined run each piece starts where the last one stopped, which also covers
      // the gap between the glyphs.
      const float start = underlines.empty() || i == line.begin || !atoms[i - 1].underlined
                              ? glyph.pen.x
                              : underlines.back().pen.x + underlines.back().advance;
      underlines.push_back({.icon = Picture::White(),
                            .isUnderline = true,
                            .pen = {start, pen.y},
                            .advance = pen.x - start,
                            .size = glyph.size,
                            .color = glyph.color});
    }
  }
  m_glyphs.insert(m_glyphs.end(), underlines.begin(), underlines.end());
}

std::vector<TextPass> TextLayout::Passes(const Color& color) const {
  std::vector<TextPass> passes;
  // Shadow and outline keep their own colours and follow only the alpha of the text.
  const Color fade = kWhite.WithAlpha(color.a);
  if (m_shadow.color.a > 0) {
    passes.push_back(
        {.offset = m_shadow.offset, .outline = m_outline.width, .color = m_shadow.color * fade});
  }
  if (m_outline.width > 0) {
    passes.push_back({.outline = m_outline.width, .color = fade, .gradient = &m_outline.fill});
  }
  passes.push_back({.isBody = true, .color = color, .gradient = &m_gradient});
  return passes;
}

// Layouts are also made on painting threads.
uint64_t TextLayout::NextId() {
  // The first id given is 1, so no layout has 0.
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

Vec2 MeasureText(std::string_view text, TextStyle style, float width) {
  style.shrink = false;
  return TextLayout(text, style, {.max = {width, 0}}).Size();
}

}  // namespace lumora
