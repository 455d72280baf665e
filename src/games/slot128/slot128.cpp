#include "platform/templates/binder.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/popups/common_freespin_result_popup.h"

namespace lumora {

// Glasswing Garden: the games' machine as it stands, with the settings of its template. Its big-win
// popup opens beside the win display, and a run of free spins ends with the kit's common result
// popup.
class Slot128 final : public VeskSlotMachine {
 protected:
  RunPopups GetRunPopups() const override { return {.result = kCommonFreespinResultPopup}; }
};

LUMORA_COMPONENT(Slot128);

}  // namespace lumora
