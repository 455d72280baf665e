/*
 * Both components take their whole behaviour from the kit's base classes.
 */
#include "games/slot47/slot47_reels.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot47_VerticalSpin);
LUMORA_COMPONENT(Slot47_ReelAccEffect);

}  // namespace lumora
