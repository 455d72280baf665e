/*
 * Registers the anticipation effect; its two settings are in the header.
 */
#include "games/slot13/slot13_reel_acc_effect.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot13_ReelAccEffect);

}  // namespace lumora
