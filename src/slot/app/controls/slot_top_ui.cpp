/*
 * Gathers the buttons and panels below its node once, at set-up, and works on those lists from
 * then on. Leaving idle locks the buttons and notifies the panels; normal idle unlocks the buttons
 * and may open the vault popup first.
 */
#include "slot/app/controls/slot_top_ui.h"

#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SlotTopUI);

void SlotTopUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  // Inactive ones are included, so a button that is hidden now is already locked if it appears
  // during a spin.
  m_buttons = GetNode().GetAllInChildren<Button>(Inactive::Include);
  m_panels = GetNode().GetAllInChildren<ITopBarPanel>(Inactive::Include);
}

void SlotTopUI::SpinStateFromIdle() {
  DisableButtons();
  for (const Ref<ITopBarPanel>& panel : m_panels) {
    if (panel) panel->SpinStateFromIdle();
  }
}

void SlotTopUI::NormalIdleState() {
  // Between auto spins the bar stays locked and the vault popup waits.
  if (slot->model->activateAutoSpin.Get()) return;
  VaultModel& vault = Lumora::Instance().Model->Vault;
  if (vault.IsMaxOutNow && !vault.IsCompleted) {
    // Marked before the popup opens, so the next idle does not open it again.
    vault.IsCompleted = true;
    Lumora::Instance().Popup->OpenVault();
  }
  EnableButtons();
}

void SlotTopUI::DisableButtons() {
  for (const Ref<Button>& button : m_buttons) {
    if (button && button->GetNode().Tag() != Constants::Tags::EnableButtonWhenSpin) {
      button->SetInteractable(false);
    }
  }
}

void SlotTopUI::EnableButtons() {
  for (const Ref<Button>& button : m_buttons) {
    if (button) button->SetInteractable(true);
  }
}

}  // namespace lumora
