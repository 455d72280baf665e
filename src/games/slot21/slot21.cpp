#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

// Comet Carnival: the engine's machine as it stands, with the settings of its template. The
// engine's big-win popup comes before the win display, and a run of free spins ends with the
// common result popup of the slot scene.
class Slot21 final : public SlotMachine {};

LUMORA_COMPONENT(Slot21);

}  // namespace lumora
