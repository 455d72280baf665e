/*
 * Turns a string into a row of measured atoms, each a letter, a picture or a line break. Reader
 * goes through the text from the front, taking a tag if one is there and a character otherwise, so
 * a tag it does not accept comes out as plain letters. Tags change the Nested settings, and
 * AddAtom stamps their current values on what follows.
 */
#include "platform/render/rich_text.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "platform/render/raster/fonts.h"

namespace lumora {
namespace {

constexpr char32_t kUnknownLetter = U'?';
constexpr char32_t kEmojiSelector = 0xfe0f;
constexpr char32_t kJoiner = 0x200d;
constexpr char32_t kKeycap = 0x20e3;
constexpr float kLargestFontSize = 1000;

bool IsSkinTone(char32_t code) { return code >= 0x1f3fb && code <= 0x1f3ff; }
bool IsFlagHalf(char32_t code) { return code >= 0x1f1e6 && code <= 0x1f1ff; }

// Removes the first code point from `text`, which must not be empty.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  // The leading ones of the first byte give the length of the sequence; a lone 1 is a stray
  // continuation byte. For E2 82 AC the length is 3, and the bits 2, 02 and 2C join to 0x20AC.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kUnknownLetter;
  char32_t code = lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks a sequence is left in place, to be read as the start of the next
    // character.
    if (text.empty() || (text.front() & 0xc0) != 0x80) return kUnknownLetter;
    code = code << 6 | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  return code;
}

// Removes what belongs to the emoji that begins with `first`. False when there is nothing.
bool TakeEmojiTail(char32_t first, std::string_view& text) {
  const size_t before = text.size();
  for (char32_t last = first; !text.empty();) {
    std::string_view rest = text;
    const char32_t next = TakeCodePoint(rest);
    // Only the second code point can complete a flag, so four halves in a row make two flags.
    const bool completesFlag = text.size() == before && IsFlagHalf(first) && IsFlagHalf(next);
    if (!(last == kJoiner || next == kJoiner || next == kEmojiSelector || next == kKeycap ||
          IsSkinTone(next) || completesFlag)) {
      break;
    }
    text = rest;
    last = next;
  }
  return text.size() != before;
}

// The value after "name=" in a tag, without its quotes.
std::optional<std::string_view> Attribute(std::string_view tag, const std::string& name) {
  const size_t at = tag.find(name + '=');
  if (at == std::string_view::npos) return std::nullopt;
  tag.remove_prefix(at + name.size() + 1);
  if (!tag.starts_with('"')) return tag.substr(0, tag.find(' '));
  // Without a closing quote, the value runs to the end of the tag.
  return tag.substr(1, tag.find('"', 1) - 1);
}

template <class T>
std::optional<T> LeadingNumber(std::string_view text) {
  T number{};
  // Ignores what follows the number, so "50%" gives 50, but does not accept a leading plus.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

std::optional<TextAlign> ParseAlign(std::string_view name) {
  if (name == "left") return TextAlign::Left;
  if (name == "center") return TextAlign::Center;
  if (name == "right") return TextAlign::Right;
  return std::nullopt;
}

// A setting that tags change and closing tags restore.
template <class T>
class Nested {
 public:
  explicit Nested(T outermost) : m_values{outermost} {}

  const T& Current() const { return m_values.back(); }

  // False for an opening tag without a usable value.
  bool Apply(bool closes, std::optional<T> value) {
    // The outermost value is never removed, so Current always has one. A closing tag too many
    // changes nothing, yet still counts as a tag.
    if (closes && m_values.size() > 1) m_values.pop_back();
    if (!closes && value) m_values.push_back(*value);
    return closes || value;
  }

 private:
  std::vector<T> m_values;
};

class Reader {
 public:
  Reader(const TextStyle& style, const std::vector<TextIcon>& icons, Fonts& fonts)
      : m_style(style), m_icons(icons), m_fonts(fonts) {}

  std::vector<TextAtom> Read(std::string_view text) && {
    while (!text.empty()) {
      if (!(m_style.richText && TakeTag(text))) TakeCharacter(text);
    }
    return std::move(m_atoms);
  }

 private:
  bool TakeTag(std::string_view& text) {
    if (!text.starts_with('<')) return false;
    // Another '<' before the '>' makes this one plain text: in "1 < 2 <b>" only the last opens a
    // tag.
    const size_t end = text.find_first_of("<>", 1);
    if (end == std::string_view::npos || text[end] != '>') return false;
    if (!ApplyTag(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  bool ApplyTag(std::string_view tag) {
    const bool closes = tag.starts_with('/');
    if (closes) tag.remove_prefix(1);
    const std::string name(tag.substr(0, tag.find_first_of("= ")));
    const std::string_view value = Attribute(tag, name).value_or("");
    if (name == "color" || name.starts_with('#')) {
      const std::optional<Color> color = Color::Parse(name == "color" ? value : tag);
      // The setting is itself optional, so Apply would take an unreadable colour for a usable
      // value of "no colour". It has to be turned away before the call.
      return (closes || color) && m_color.Apply(closes, color);
    }
    if (name == "size") return m_size.Apply(closes, ParseSize(value));
    if (name == "align") return m_align.Apply(closes, ParseAlign(value));
    if (tag == "b") return m_weight.Apply(closes, FontWeight::Black);
    if (tag == "u") return m_underlined.Apply(closes, 1);
    // A sprite that is not found still uses up its tag, and draws nothing.
    if (name == "sprite") AddSprite(tag, value);
    if (tag == "br") AddLetter(U'\n');
    // The typeface has no italics.
    return name == "sprite" || tag == "br" || tag == "i";
  }

  // Percentages and signed values are relative to the style's size, not to an enclosing tag. At
  // 40, "50%" gives 20, "-10" gives 30 and "+50%" gives 60. Anything outside the range, or not a
  // number, is refused.
  std::optional<float> ParseSize(std::string_view value) const {
    std::optional<float> size = LeadingNumber<float>(value.substr(value.starts_with('+')));
    if (!size) return std::nullopt;
    if (value.ends_with('%')) *size *= m_style.fontSize / 100;
    if (value.starts_with('+') || value.starts_with('-')) *size += m_style.fontSize;
    return *size > 0 && *size <= kLargestFontSize ? size : std::nullopt;
  }

  void AddSprite(std::string_view tag, std::string_view number) {
    // The number of icons stands for "not found", which is also what a failed search by name
    // gives. A name wins over a number.
    size_t index = LeadingNumber<size_t>(number).value_or(m_icons.size());
    if (const auto name = Attribute(tag, "name")) {
      index = std::ranges::find(m_icons, *name, &TextIcon::name) - m_icons.begin();
    }
    if (index >= m_icons.size()) return;
    AddPicture(m_icons[index].picture, Color::Parse(Attribute(tag, "color").value_or("")));
  }

  void TakeCharacter(std::string_view& text) {
    const std::string_view start = text;
    const char32_t code = TakeCodePoint(text);
    if (code == U'\t') return AddLetter(U' ');
    if (code < U' ' && code != U'\n') return;
    const bool hasTail = TakeEmojiTail(code, text);
    const bool isLetter = m_fonts.HasLetter(code);
    // A character that the typeface has, such as a digit, becomes an emoji only when a tail
    // follows it. The picture is made from all the bytes taken, tail included.
    if ((hasTail || !isLetter) && m_fonts.HasEmoji(code)) {
      AddPicture(Picture::Emoji(start.substr(0, start.size() - text.size())), std::nullopt);
    } else {
      AddLetter(isLetter || m_fonts.HasFallbackLetter(code) ? code : kUnknownLetter);
    }
  }

  void AddLetter(char32_t letter) {
    // Read before AddAtom, after which the last atom is the new one.
    const char32_t previous = m_atoms.empty() ? 0 : m_atoms.back().glyph.letter;
    TextAtom& atom = AddAtom();
    PlacedGlyph& glyph = atom.glyph;
    glyph.letter = letter;
    glyph.color = m_color.Current();
    if (atom.IsLineBreak()) return;
    glyph.advance = m_fonts.Advance(letter, glyph.weight) * glyph.size;
    if (previous > U' ') atom.gap += m_fonts.Kerning(previous, letter, glyph.weight) * glyph.size;
  }

  void AddPicture(const Picture& picture, std::optional<Color> color) {
    if (!picture) return;
    PlacedGlyph& glyph = AddAtom().glyph;
    glyph.icon = picture;
    glyph.color = color;
    // Pictures are as high as the font size: one twice as wide as high advances 80 at size 40.
    glyph.advance = glyph.size * picture.Size().x / picture.Size().y;
  }

  TextAtom& AddAtom() {
    return m_atoms.emplace_back(PlacedGlyph{.size = m_size.Current(), .weight = m_weight.Current()},
                                m_style.letterSpacing, m_align.Current(),
                                m_underlined.Current() != 0);
  }

  // Must be declared before the settings below, whose initial values come from it.
  const TextStyle& m_style;
  const std::vector<TextIcon>& m_icons;
  Fonts& m_fonts;
  Nested<std::optional<Color>> m_color{std::nullopt};
  Nested<float> m_size{m_style.fontSize};
  Nested<FontWeight> m_weight{m_style.weight};
  Nested<TextAlign> m_align{m_style.align};
  // An int and not a bool, because std::vector<bool> has no element that Current could refer to.
  Nested<int> m_underlined{0};
  std::vector<TextAtom> m_atoms;
};

}  // namespace

std::vector<TextAtom> ReadRichText(std::string_view text, const TextStyle& style,
                                   const std::vector<TextIcon>& icons, Fonts& fonts) {
  return Reader(style, icons, fonts).Read(text);
}

}  // namespace lumora
