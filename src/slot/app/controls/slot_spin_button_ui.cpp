/*
 * Passes taps to the slot machine: one button starts a spin with default options, the other asks
 * it to stop. The stop button appears when a spin leaves idle and goes at normal idle, while free
 * spins decide which of two sets of pictures it wears.
 */
#include "slot/app/controls/slot_spin_button_ui.h"

#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SlotSpinButtonUI);

void SlotSpinButtonUI::StopLook::Bind(Binder& b) {
  b.Field("face", face);
  b.Field("pressed", pressed);
  b.Field("caption", caption);
}

void SlotSpinButtonUI::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("spinButton", m_spinButton);
  b.Field("stopButton", m_stopButton);
  b.Field("stopFace", m_stopFace);
  b.Field("stopPressed", m_stopPressed);
  b.Field("stopCaption", m_stopCaption);
  b.Field("normalLook", m_normalLook);
  b.Field("freeSpinLook", m_freeSpinLook);
}

void SlotSpinButtonUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  m_spinButton->onClick.Subscribe(this, [this] { slot->Spin(SpinOptions{}); });
  m_stopButton->onClick.Subscribe(this, [this] { slot->StopSpin(true); });
  m_stopButton->SetNodeActive(false);
  // Puts the normal pictures on from the start, before any change of free spins is reported.
  OnFreespinActive(false);
}

void SlotSpinButtonUI::OnFreespinActive(bool value) {
  const StopLook& look = value ? m_freeSpinLook : m_normalLook;
  m_stopFace->SetPicture(look.face);
  m_stopPressed->SetPicture(look.pressed);
  m_stopCaption->SetPicture(look.caption);
}

void SlotSpinButtonUI::StopButtonInteractable(bool value) { m_stopButton->SetInteractable(value); }

void SlotSpinButtonUI::SpinButtonInteractable(bool value) { m_spinButton->SetInteractable(value); }

void SlotSpinButtonUI::SpinStateFromIdle() { m_stopButton->SetNodeActive(true); }

void SlotSpinButtonUI::NormalIdleState() {
  // While auto spin is on, the stop button stays up through idle, so the player can reach it
  // between two spins.
  if (!slot->model->activateAutoSpin.Get()) m_stopButton->SetNodeActive(false);
}

}  // namespace lumora
