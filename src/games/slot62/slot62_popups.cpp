/*
 * Registers the free-spin and paytable popups as components that templates can name.
 */
#include "games/slot62/slot62_popups.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot62_FreespinsPopup);
LUMORA_COMPONENT(Slot62_FreeSpinsResultPopup);
LUMORA_COMPONENT(Slot62_PaytablePopup);

}  // namespace lumora
