/*
 * Turns the text of a counting number into icon tags, one for each character, and writes them to
 * the `Text` on its node. `UpdateText` puts the formatted amount between header and footer and
 * passes it to `SetText`, which converts it through `ConvertRichText` and `ChangeLetter`. Callers
 * pass plain text: handing the result of `GetText` back would wrap each character of the tags
 * again.
 */
#include "app/framework/counters/animated_number_count_image.h"

#include "framework/text/utf8.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

void AnimatedNumberCountImage::OnCreate() { SetText(m_StartText); }

void AnimatedNumberCountImage::Init() { m_text = GetNode().Get<Text>(); }

void AnimatedNumberCountImage::SetText(std::string_view text) {
  // The component is looked up at first use, and again at each call as long as none is found.
  if (!m_text) Init();
  if (m_text) m_text->SetText(ConvertRichText(text));
}

std::string AnimatedNumberCountImage::GetText() const { return m_text ? m_text->GetText() : ""; }

void AnimatedNumberCountImage::UpdateText() {
  SetText(m_Header + GetNumberString(m_CurrentMoney) + m_Footer);
}

std::string AnimatedNumberCountImage::GetNumberString(int64_t num) const {
  return Format(num, m_NumberFormat,
                {m_UnitMinValue, m_DecimalPlace, m_MinUnitLevel, m_MaxUnitLevel});
}

std::string AnimatedNumberCountImage::ConvertRichText(std::string_view text) const {
  // The prefix is split and mapped like the rest, so a prefix of two characters gives two icons.
  // With no prefix and the default map, "1,5" becomes three tags, named 1, c and 5.
  const std::string whole = m_ImagePrefix + std::string(text);
  std::string tags;
  for (const std::string_view character : SplitCharacters(whole)) {
    tags.append(RICH_IMAGE_PREFIX).append(ChangeLetter(character)).append(RICH_IMAGE_SUFFIX);
  }
  return tags;
}

std::string AnimatedNumberCountImage::ChangeLetter(std::string_view character) const {
  const auto mapped = m_NameMap.find(character);
  return mapped == m_NameMap.end() ? std::string(character) : mapped->second;
}

void AnimatedNumberCountImage::ResettNameMap() {
  // Replaces the whole map, so entries read by `Bind` are lost as well.
  m_NameMap = {{",", "c"}, {".", "e"}, {"-", "m"}, {"+", "p"}, {"/", "s"}};
}

void AnimatedNumberCountImage::Bind(Binder& b) {
  AnimatedNumber::Bind(b);
  b.Field("m_StartText", m_StartText);
  b.Field("m_ImagePrefix", m_ImagePrefix);
  b.Field("m_duration", m_duration);
  b.Field("m_NumberFormat", m_NumberFormat);
  b.Field("m_NameMap", m_NameMap);
  b.Field("m_Header", m_Header);
  b.Field("m_Footer", m_Footer);
  b.Field("m_UnitMinValue", m_UnitMinValue);
  b.Field("m_DecimalPlace", m_DecimalPlace);
  b.Field("m_MinUnitLevel", m_MinUnitLevel);
  b.Field("m_MaxUnitLevel", m_MaxUnitLevel);
}
LUMORA_COMPONENT(AnimatedNumberCountImage);

}  // namespace lumora
