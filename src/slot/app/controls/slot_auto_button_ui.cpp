/*
 * Links a toggle and the model's auto-spin flag in both directions: a change of the flag sets the
 * toggle, and a tap on the toggle goes through OnToggled to the flag. A spin count that falls
 * below 1 clears the flag, which in turn switches the toggle off.
 */
#include "slot/app/controls/slot_auto_button_ui.h"

#include "platform/templates/binder.h"
#include "platform/ui/toggle.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SlotAutoButtonUI);

void SlotAutoButtonUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("AutoButtonToggle", AutoButtonToggle);
}

void SlotAutoButtonUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  slot->model->activateAutoSpin.Subscribe(this, [this](bool on) { AutoButtonToggle->SetOn(on); });
  AutoButtonToggle->onValueChanged.Subscribe(this, &SlotAutoButtonUI::OnToggled);
  slot->model->autoSpinCnt.Subscribe(this, [this](int count) {
    if (count < 1) slot->model->activateAutoSpin.Set(false);
  });
}

// A spin that starts while the bet is being changed would bring results booked at the old bet.
void SlotAutoButtonUI::SpinButtonInteractable(bool value) {
  AutoButtonToggle->SetInteractable(value);
}

void SlotAutoButtonUI::OnToggled(bool on) {
  // Stops the echo when the model itself moved the toggle. Without it, setAutoSpin(50) could come
  // back here as "on" and raise the count to 300.
  if (on == slot->model->activateAutoSpin.Get()) return;
  if (on) {
    setAutoSpin(kAutoSpins);
  } else {
    slot->model->activateAutoSpin.Set(false);
  }
}

void SlotAutoButtonUI::setAutoSpin(int count) {
  // The count goes in first, so whoever hears the flag turn on already finds the new count.
  slot->model->autoSpinCnt.Set(count);
  slot->model->activateAutoSpin.Set(true);
}

}  // namespace lumora
