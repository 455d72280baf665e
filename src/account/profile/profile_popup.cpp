#include "account/profile/profile_popup.h"

#include <fmt/format.h>

#include "account/profile/profile_modify_popup.h"
#include "app/core/constants.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/counters/number_count.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "lobby/icons/icon_avatar.h"
#include "lobby/icons/icon_slot.h"
#include "lobby/icons/icon_vip_card.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {

using JsonWrapper::GetBoolean;
using JsonWrapper::GetInt;
using JsonWrapper::GetString;

LUMORA_COMPONENT(ProfilePopup);

void ProfilePopup::SlotCard::Bind(Binder& b) {
  b.Field("node", node);
  b.Field("_slot", _slot);
  b.Field("_slotName", _slotName);
  b.Field("_slotSpin", _slotSpin);
}

void ProfilePopup::SlotCard::Show(const FavoriteSlot& favorite) const {
  _slot->UpdateIcon(favorite.slotID);
  _slotName->SetText(favorite.slotName);
  _slotSpin->SetNumber(std::max(favorite.spins, 0), false);
}

void ProfilePopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_avatar", _avatar);
  b.Field("_txtUsername", _txtUsername);
  b.Field("_localDimmed", _localDimmed);
  b.Field("_unDimmedObject", _unDimmedObject);
  b.Field("_modifyPos", _modifyPos);
  b.Field("_editProfile", _editProfile);
  b.Field("_privateToggle", _privateToggle);
  b.Field("_myinfoObject", _myinfoObject);
  b.Field("_favoriteObject", _favoriteObject);
  b.Field("_vipIcon", _vipIcon);
  b.Field("_txtVipPoint", _txtVipPoint);
  b.Field("_txtFriends", _txtFriends);
  b.Field("_txtLevel", _txtLevel);
  b.Field("_txtMainLevel", _txtMainLevel);
  b.Field("_slotObjectArr", _slotObjectArr);
  b.Field("_wordObject", _wordObject);
}

void ProfilePopup::OnCreate() {
  FeaturePopup::OnCreate();
  _editProfile->onClick.Subscribe(this, &ProfilePopup::OpenEditorPopup);
  _privateToggle->onValueChanged.Subscribe(this, &ProfilePopup::OnPrivateChanged);
  _localDimmed->SetActive(false);
}

Routine ProfilePopup::Ready() {
  _unDimmedObject->SetActive(false);
  if (UserID.empty()) UserID = User::Me().UserID;
  if (!co_await Query(LMHTTP::Instance().QueryProfile(UserID), {.alert = kWarningAlert})) co_return;
  _profileData = _queryData;
  _avatar->UpdateIcon(0);
  _unDimmedObject->SetActive(true);
}

void ProfilePopup::OpenAction() {
  FeaturePopup::OpenAction();
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_POPUP);
  _isInit = false;
  _username = GetString(_profileData, "name");
  _avatarid = GetInt(_profileData, "avatarID");
  ShowNameAndAvatar();
  _editProfile->SetNodeActive(true);
  _privateToggle->SetOn(GetBoolean(_profileData, "private"));
  ShowInfo();
  ShowFavorites();
  _isInit = true;
}

void ProfilePopup::CloseAction() {
  FeaturePopup::CloseAction();
  _profileData = {};
  UserID.clear();
}

void ProfilePopup::ShowNameAndAvatar() {
  _txtUsername->SetText(_username);
  _avatar->UpdateIcon(_avatarid, User::Me().Picture.Get());
}

void ProfilePopup::ShowInfo() {
  const auto number = [this](const char* key) { return GetInt(_profileData, key); };
  _myinfoObject->SetActive(true);
  _vipIcon->UpdateIcon(User::ConvertVIPGrade(number("vipGrade")));
  _txtVipPoint->SetText(
      fmt::format("<color=#23DD06>{}</color> / {}  ", number("vipPoint"), number("maxVIPPoint")));
  _txtFriends->SetText(
      fmt::format("<color=#23DD06>{}</color> / {}", number("friends"), number("maxFriends")));
  _txtLevel->SetText(fmt::format("<color=#23DD06>Lv. {}</color>", number("level")));
  _txtMainLevel->SetText(std::to_string(number("level")));
}

void ProfilePopup::ShowFavorites() {
  const JsonArray& favorites = _profileData["favorite"].Items();
  _favoriteObject->SetActive(true);
  if (_wordObject) _wordObject->SetActive(favorites.empty());
  for (size_t i = 0; i < _slotObjectArr.size(); ++i) {
    _slotObjectArr[i].node->SetActive(i < favorites.size());
    if (i >= favorites.size()) continue;
    _slotObjectArr[i].Show({.slotID = GetInt(favorites[i], "slotID"),
                            .slotName = GetString(favorites[i], "name"),
                            .spins = GetInt(favorites[i], "spins")});
  }
}

void ProfilePopup::OnPrivateChanged(bool on) {
  if (!_isInit) return;
  LMHTTP::Instance().ModifyProfile(on);
  if (on) Lumora::Instance().Popup->OpenSystemAlert(Constants::Popups::PROFILE_PRIVATE);
}

void ProfilePopup::OpenEditorPopup() {
  _localDimmed->SetActive(true);
  _closeButton->SetNodeActive(false);
  Lumora::Instance().Popup->OpenProfileModify(_username, _avatarid, _modifyPos,
                                              LMPopupManager::kUsualDim,
                                              {this, &ProfilePopup::OnEdiotClosed});
}

void ProfilePopup::OnEdiotClosed(const Ref<CustomPopup>& popup) {
  _localDimmed->SetActive(false);
  _closeButton->SetNodeActive(true);
  const Ref<ProfileModifyPopup> editor = popup.As<ProfileModifyPopup>();
  if (!editor) return;
  _username = editor->UserName;
  _avatarid = editor->AvatarID;
  ShowNameAndAvatar();
}

}  // namespace lumora
