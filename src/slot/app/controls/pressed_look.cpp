/*
 * Turns an overlay image on while a usable button is pressed, and off again on release or
 * activation.
 */
#include "slot/app/controls/pressed_look.h"

#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace lumora {

LUMORA_COMPONENT(PressedLook);

void PressedLook::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("image", image);
}

void PressedLook::OnPointerDown(const PointerEvent&) {
  // A button that can't be used gives no pressed look either.
  image->SetEnabled(image->GetPicture() && GetNode().Get<Button>()->IsUsable());
}

void PressedLook::Release() { image->SetEnabled(false); }

}  // namespace lumora
