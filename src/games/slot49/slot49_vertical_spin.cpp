/*
 * Registers the reel spin component, whose behaviour comes entirely from OneMoveSlowdownSpin.
 */
#include "games/slot49/slot49_vertical_spin.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot49_VerticalSpin);

}  // namespace lumora
