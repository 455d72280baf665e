/*
 * Turns composed amounts into sprite tags for two counters, one written at once and one that
 * counts up. Both compose the text in their base class, map it through SpriteDigitTags and keep
 * the result in m_tags for GetEmojiString.
 */
#include "slot/kit/displays/sprite_digits.h"

#include <fmt/format.h>

#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

// With the default glyphs, "1,5" gives the sprite indices 1, 10 and 5. The text is matched byte by
// byte.
std::string SpriteDigitTags(std::string_view text, std::string_view glyphs, std::string_view tint) {
  std::string tags;
  for (const char character : text) {
    const size_t index = glyphs.find(character);
    if (index == std::string_view::npos) continue;
    tags += tint.empty() ? fmt::format("<sprite={0}>", index)
                         : fmt::format("<sprite={0} color={1}>", index, tint);
  }
  return tags;
}

LUMORA_COMPONENT(SpriteDigitCount);

void SpriteDigitCount::Bind(Binder& b) {
  NumberCount::Bind(b);
  b.Field("glyphs", glyphs);
}

void SpriteDigitCount::WriteNumber(uint64_t value) {
  m_tags = SpriteDigitTags(Compose(value), glyphs, m_tint);
  SetText(m_tags);
}

// WriteNumber reads m_tint, so it is set just for this one write and cleared for the next.
void SpriteDigitCount::WriteTinted(std::string_view tint) {
  m_tint = tint;
  WriteNumber(CurrentNum);
  m_tint.clear();
}

std::string SpriteDigitCount::GetEmoji(char character) const {
  return SpriteDigitTags(std::string_view(&character, 1), glyphs);
}

LUMORA_COMPONENT(AnimatedSpriteDigitCount);

void AnimatedSpriteDigitCount::Bind(Binder& b) {
  AnimatedNumberCount::Bind(b);
  b.Field("glyphs", glyphs);
}

void AnimatedSpriteDigitCount::UpdateText() {
  if (!text()) return;
  m_tags = SpriteDigitTags(ComposedText(), glyphs);
  text()->SetText(m_tags);
}

}  // namespace lumora
