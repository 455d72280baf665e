/*
 * Registers the spin as a component; its behaviour lies in the header.
 */
#include "slot/kit/reels/one_move_slowdown_spin.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(OneMoveSlowdownSpin);

}  // namespace lumora
