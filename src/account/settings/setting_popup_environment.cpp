#include "account/settings/setting_popup_environment.h"

#include "account/settings/setting_popup.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace lumora {

LUMORA_COMPONENT(SettingPopupEnvironment);

void SettingPopupEnvironment::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("parent", parent);
  b.Field("_closeButton", _closeButton);
  b.Field("_soundfx", _soundfx);
  b.Field("_music", _music);
  b.Field("_pushnoti", _pushnoti);
  b.Field("_broadcastNoti", _broadcastNoti);
  b.Field("_stampNoti", _stampNoti);
  b.Field("_pushnotiObject", _pushnotiObject);
}

std::array<SettingPopupEnvironment::Switch, 5> SettingPopupEnvironment::Switches() const {
  return {{{_soundfx, &User::EnableSFX},
           {_music, &User::EnableBGM},
           {_pushnoti, &User::EnablePushNoti},
           {_broadcastNoti, &User::EnableBroadCast},
           {_stampNoti, &User::EnableStampNoti}}};
}

void SettingPopupEnvironment::OnCreate() {
  _closeButton->onClick.Subscribe(this, [this] { parent->Close(); });
  _pushnotiObject->SetActive(true);
  LoadSetting();
  for (const auto& [toggle, setting] : Switches()) {
    toggle->onValueChanged.Subscribe(this, [setting](bool on) { User::Me().*setting = on; });
  }
  _soundfx->onValueChanged.Subscribe([](bool on) { SoundManager::Instance().SetFxVolume(on); });
  _music->onValueChanged.Subscribe([](bool on) { SoundManager::Instance().SetBgmVolume(on); });
}

void SettingPopupEnvironment::Open() {
  LoadSetting();
  SetNodeActive(true);
}

void SettingPopupEnvironment::Close() {
  SetNodeActive(false);
  SaveSettings();
}

void SettingPopupEnvironment::LoadSetting() {
  for (const auto& [toggle, setting] : Switches()) toggle->SetOn(User::Me().*setting);
}

// During a change of account they would overwrite those of the other player.
void SettingPopupEnvironment::SaveSettings() {
  if (Lumora::TryInstance() && SaveData::TransitionUser() == 0) {
    LMHTTP::Instance().ModifyUserSetting();
  }
}

}  // namespace lumora
