/*
 * Shows a count on a badge. Zero hides only the icon, the number's text is still set to 0, and a
 * negative count shows both.
 */
#include "lobby/widgets/count_indicator.h"

#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(CountIndicator);

void CountIndicator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_newIcon", _newIcon);
  b.Field("_newCount", _newCount);
}

void CountIndicator::Show(int count) {
  if (_newIcon) _newIcon->SetActive(count != 0);
  if (_newCount) _newCount->SetText(std::to_string(count));
}

}  // namespace lumora
