/*
 * Hands the template's address to the host on a click; a button with an empty linkURL does
 * nothing.
 */
#include "lobby/widgets/link_button.h"

#include "platform/device/host.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LinkButton);

void LinkButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("linkURL", linkURL);
}

void LinkButton::ClickAction() {
  if (!linkURL.empty()) Service<Host>().OpenUrl(linkURL);
}

}  // namespace lumora
