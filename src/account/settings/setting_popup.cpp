#include "account/settings/setting_popup.h"

#include "account/settings/setting_popup_account.h"
#include "account/settings/setting_popup_environment.h"
#include "app/core/constants.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(SettingPopup);

void SettingPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_account", _account);
  b.Field("_environment", _environment);
}

void SettingPopup::OnCreate() {
  CustomPopup::OnCreate();
  _account->SetNodeActive(false);
  _environment->SetNodeActive(false);
}

void SettingPopup::OpenAction() {
  CustomPopup::OpenAction();
  if (_accountMode) {
    _account->Open();
  } else {
    _environment->Open();
  }
}

void SettingPopup::CloseAction() {
  CustomPopup::CloseAction();
  _account->Close();
  _environment->Close();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
}

}  // namespace lumora
