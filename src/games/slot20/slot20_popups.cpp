/*
 * Declares the three popup classes as components; the header sets how they behave.
 */
#include "games/slot20/slot20_popups.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot20_FreespinsPopup);
LUMORA_COMPONENT(Slot20_FreespinsResultPopup);
LUMORA_COMPONENT(Slot20_PaytablePopup);

}  // namespace lumora
