#include "platform/templates/binder.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

// Glasswing Garden: the games' machine as it stands, with the settings of its template. Its big-win
// popup opens beside the win display, and a run of free spins ends with the slot scene's notice
// that there is no common result popup.
class Slot128 final : public VeskSlotMachine {};

LUMORA_COMPONENT(Slot128);

}  // namespace lumora
