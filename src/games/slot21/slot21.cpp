#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/popups/common_freespin_result_popup.h"

namespace lumora {

// Comet Carnival: the engine's machine as it stands, with the settings of its template. The
// engine's big-win popup comes before the win display, and a run of free spins ends with the
// kit's common result popup.
class Slot21 final : public SlotMachine {
 protected:
  RunPopups GetRunPopups() const override { return {.result = kCommonFreespinResultPopup}; }
};

LUMORA_COMPONENT(Slot21);

}  // namespace lumora
