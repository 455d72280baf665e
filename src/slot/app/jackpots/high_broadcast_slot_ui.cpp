/*
 * Only registers the component; all its behaviour comes from SlotUIModule.
 */
#include "slot/app/jackpots/high_broadcast_slot_ui.h"

#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(HighBroadcastSlotUI);

}  // namespace lumora
