/*
 * Raises `onClick` only while the button is usable, whichever way `Click` is reached, pointer or
 * bound handler.
 */
#include "platform/ui/button.h"

#include "platform/templates/binder.h"

namespace lumora {

void Button::Click() {
  if (IsUsable()) onClick.Raise();
}

void Button::Bind(Binder& b) {
  Control::Bind(b);
  b.Field("onClick", onClick);
  b.Handler("Click", &Button::Click);
}
LUMORA_COMPONENT(Button);

}  // namespace lumora
