/*
 * Formats the counted amount and writes it, with its header and footer, to the Text looked up once
 * at creation. The base class decides when to write by calling UpdateText, and the unit fields
 * matter in the UNIT format alone.
 */
#include "framework/counting/animated_number_count.h"

#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

void AnimatedNumberCount::OnCreate() { m_text = GetNode().Get<Text>(); }

std::string AnimatedNumberCount::ComposedText() const {
  const UnitRules rules{unitMinValue, decimalPlace, minUnitLevel, maxUnitLevel};
  return header + Format(m_CurrentMoney, numberFormat, rules) + footer;
}

void AnimatedNumberCount::UpdateText() {
  // Without a Text the count still runs and raises its events.
  if (m_text) m_text->SetText(ComposedText());
}

void AnimatedNumberCount::Bind(Binder& b) {
  AnimatedNumber::Bind(b);
  b.Field("header", header);
  b.Field("footer", footer);
  b.Field("duration", duration);
  b.Field("numberFormat", numberFormat);
  b.Field("unitMinValue", unitMinValue);
  b.Field("decimalPlace", decimalPlace);
  b.Field("minUnitLevel", minUnitLevel);
  b.Field("maxUnitLevel", maxUnitLevel);
}
LUMORA_COMPONENT(AnimatedNumberCount);

}  // namespace lumora
