/*
 * Registers the jackpot display, the moon board and the three popups, whose classes are written
 * wholly in headers.
 */
#include "games/slot11/slot11_displays.h"
#include "games/slot11/slot11_popups.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot11_JackpotHUD);
LUMORA_COMPONENT(Slot11_Minigame);
LUMORA_COMPONENT(Slot11_FreespinsPopup);
LUMORA_COMPONENT(Slot11_FreespinsResultPopup);
LUMORA_COMPONENT(Slot11_JackpotPopup);

}  // namespace lumora
