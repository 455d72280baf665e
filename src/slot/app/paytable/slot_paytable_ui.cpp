/*
 * Opens the paytable of the game being played when the button on this node is clicked, and lets
 * the button be clicked only in the normal idle state with no paytable opening.
 */
#include "slot/app/paytable/slot_paytable_ui.h"

#include "app/core/constants.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(SlotPaytableUI);

void SlotPaytableUI::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  _button = GetNode().Get<Button>();
  _button->onClick.Subscribe(this, &SlotPaytableUI::OnClick);
}

void SlotPaytableUI::NormalIdleState() { _button->SetInteractable(true); }

void SlotPaytableUI::SpinStateFromIdle() { _button->SetInteractable(false); }

void SlotPaytableUI::OnClick() {
  // Switched off before the popup opens, so a second click cannot open another one.
  _button->SetInteractable(false);
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
  SlotPaytablePopup::Open(*slot->model, {this, [this] { _button->SetInteractable(true); }});
}

}  // namespace lumora
