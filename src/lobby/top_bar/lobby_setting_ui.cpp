/*
 * Runs the menu of the top bar: the open button shows it, while the close button, the area behind
 * it and its own entries close it. OpenWindow and CloseWindow share _isOn, so a repeated call does
 * nothing. OnCreate sets up what is visible, and Init connects the buttons.
 */
#include "lobby/top_bar/lobby_setting_ui.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/scenes/slot_host.h"
#include "app/framework/popups/popup_animator.h"
#include "app/framework/scenes/vesk_scene.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {

LUMORA_COMPONENT(LobbySettingUI);

void LobbySettingUI::Bind(Binder& b) {
  LobbyUIModule::Bind(b);
  b.Field("_closeArea", _closeArea);
  b.Field("_settingPopup", _settingPopup);
  b.Field("_openButton", _openButton);
  b.Field("_closeButton", _closeButton);
  b.Field("_paytable", _paytable);
  b.Field("_needHelp", _needHelp);
  b.Field("_settings", _settings);
  b.Field("_accounts", _accounts);
  b.Field("_sfxSettingClick", _sfxSettingClick);
}

void LobbySettingUI::OnCreate() {
  // The menu starts out hidden, and its node is to be switched off again after each closing
  // animation.
  _settingPopup->AutoDeactiveWhenClosed = true;
  _settingPopup->SetNodeActive(false);
  _paytable->SetNodeActive(false);
  for (const Ref<Button>& entry : {_needHelp, _settings, _accounts}) entry->SetNodeActive(true);
}

void LobbySettingUI::Init() {
  LobbyUIModule::Init();
  _closeArea->SetInteractable(false);
  _openButton->SetInteractable(true);
  _openButton->onClick.Subscribe(this, &LobbySettingUI::OpenWindow);
  _closeButton->onClick.Subscribe(this, &LobbySettingUI::CloseWindow);
  _closeArea->onClick.Subscribe(this, &LobbySettingUI::CloseWindow);

  AddEntry(*_needHelp, [] { Lumora::Instance().Popup->OpenNeedHelpQuestion(); });
  AddEntry(*_settings, [] { Lumora::Instance().Popup->OpenSettingPopup(false); });
  // Opens the same popup as the settings entry; just the flag differs.
  AddEntry(*_accounts, [] { Lumora::Instance().Popup->OpenSettingPopup(true); });
  AddEntry(*_paytable, {this, &LobbySettingUI::OpenPaytable});
  // OpenPaytable uses the scene's SlotHost without a null check, so the entry is offered in slot
  // scenes alone.
  _paytable->SetNodeActive(VeskScene::IsSlotScene());
}

void LobbySettingUI::AddEntry(Button& entry, Callback<> open) {
  // Each entry acts first and then closes the menu, which also plays the click sound.
  entry.onClick.Subscribe(this, [this, open] {
    open();
    CloseWindow();
  });
}

void LobbySettingUI::OpenWindow() {
  if (std::exchange(_isOn, true)) return;
  SoundManager::Instance().PlayFX(_sfxSettingClick);
  _closeArea->SetInteractable(true);
  _settingPopup->PlayOpen();
}

void LobbySettingUI::CloseWindow() {
  // Keeps a call on a closed menu silent, as when a spin starts with the menu shut.
  if (!std::exchange(_isOn, false)) return;
  SoundManager::Instance().PlayFX(_sfxSettingClick);
  _closeArea->SetInteractable(false);
  _settingPopup->PlayClose();
}

void LobbySettingUI::OpenPaytable() {
  const Ref<SlotMachine> machine = VeskScene::GetScene<SlotHost>()->RunningMachine();
  // With no running machine there is no model to show, and the button stays usable.
  if (!machine) return;
  // Stays off until the popup calls back, so that taps can't stack a second paytable.
  _paytable->SetInteractable(false);
  SlotPaytablePopup::Open(*machine->model, {this, [this] { _paytable->SetInteractable(true); }});
}

}  // namespace lumora
