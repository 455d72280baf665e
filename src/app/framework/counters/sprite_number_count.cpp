/*
 * Writes a counter as numbered icon tags. `WriteNumber` keeps the composed text before converting
 * it, so `GetEmojiString` can build the same tags again without the value.
 */
#include "app/framework/counters/sprite_number_count.h"

#include <fmt/format.h>

#include "platform/templates/binder.h"

namespace lumora {

void SpriteNumberCount::WriteNumber(uint64_t value) {
  m_plainText = Compose(value);
  SetText(GetEmojiString());
}

std::string SpriteNumberCount::GetEmojiString() const {
  std::string tags;
  for (const char character : m_plainText) tags += GetEmoji(character);
  return tags;
}

std::string SpriteNumberCount::GetEmoji(char character) const {
  // The position in this string is the icon's number, so "7" gives 7 and "K" gives 12. Reordering
  // it would draw the wrong icons.
  constexpr std::string_view kIcons = "0123456789,$KBM";
  const size_t index = kIcons.find(character);
  if (index == std::string_view::npos) return "";
  return useGray ? fmt::format("<sprite={0} color=#494949>", index)
                 : fmt::format("<sprite={0}>", index);
}

void SpriteNumberCount::Bind(Binder& b) {
  NumberCount::Bind(b);
  b.Field("useGray", useGray);
}
LUMORA_COMPONENT(SpriteNumberCount);

}  // namespace lumora
