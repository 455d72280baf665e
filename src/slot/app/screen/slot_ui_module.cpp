/*
 * Gives a module its hub and machine, and remembers the latest state change for overrides to read.
 */
#include "slot/app/screen/slot_ui_module.h"

#include "slot/app/screen/slot_ui.h"

namespace lumora {

void SlotUIModule::OnInitSlotUI(SlotUI& slotUI) {
  ui = slotUI;
  slot = slotUI.slot;
}

void SlotUIModule::OnStateChange(SlotState current, SlotState last) {
  currentState = current;
  lastState = last;
}

}  // namespace lumora
