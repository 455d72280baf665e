/*
 * Declares as components two classes that add nothing to their bases.
 */
#include "games/slot104/slot104_reels.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Slot104_ReelController);
LUMORA_COMPONENT(Slot104_ReelLayout);

}  // namespace lumora
