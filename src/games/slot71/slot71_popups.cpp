/*
 * Applies the component macro to the three free-spin popups.
 */
#include "games/slot71/slot71_popups.h"

namespace lumora {

LUMORA_COMPONENT(Slot71_FreespinsPopup);
LUMORA_COMPONENT(Slot71_ExtraPopup);
LUMORA_COMPONENT(Slot71_ResultPopup);

}  // namespace lumora
