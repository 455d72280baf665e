/*
 * Registers three popups as components; their styles are set in the header.
 */
#include "games/slot87/slot87_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot87_FreeGamePopup);
LUMORA_COMPONENT(Slot87_ExtraPopup);
LUMORA_COMPONENT(Slot87_FreeGameResultPopup);

}  // namespace lumora
