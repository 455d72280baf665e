#include "account/settings/setting_popup_account.h"

#include "account/common/failure_alert.h"
#include "account/common/spinner.h"
#include "account/settings/setting_popup.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(SettingPopupAccount);

void SettingPopupAccount::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("parent", parent);
  b.Field("_closeButton", _closeButton);
  b.Field("_webglFB", _webglFB);
  b.Field("_mobileFB", _mobileFB);
  b.Field("_mobileGameSenter", _mobileGameSenter);
  b.Field("_mobileGooglePlay", _mobileGooglePlay);
  b.Field("_mobileKindle", _mobileKindle);
}

void SettingPopupAccount::OnCreate() {
  _closeButton->onClick.Subscribe(this, [this] { parent->Close(); });
  _webglFB.Logout->SetInteractable(false);
  for (const LoginObject* login :
       {&_webglFB, &_mobileFB, &_mobileGameSenter, &_mobileGooglePlay, &_mobileKindle}) {
    login->node->SetActive(login == &_currentFB || login == &_currentSNS);
  }
  _currentFB.Login->onClick.Subscribe(this, &SettingPopupAccount::LoginFB);
  _currentFB.Logout->onClick.Subscribe(this, &SettingPopupAccount::LogoutFB);
  _currentSNS.Login->onClick.Subscribe(this, &SettingPopupAccount::LoginSNS);
  _currentSNS.Logout->onClick.Subscribe(this, &SettingPopupAccount::LogoutSNS);
}

void SettingPopupAccount::Open() {
  SetNodeActive(true);
  ShowLinks();
}

void SettingPopupAccount::Close() {
  SetNodeActive(false);
  parent->Close();
}

void SettingPopupAccount::ShowLinks() {
  _currentFB.SetIsLogin(!User::Me().IsGuest());
  _currentSNS.SetIsLogin(User::Me().IsSNSLogin());
}

Routine SettingPopupAccount::SNSLogin(SNSType type) {
  Spinner spinner;
  const LMHTTP::LoginPtr link = co_await LMHTTP::Instance().ConnectSNS(type);
  spinner.Close();
  if (link->Cancelled) co_return;
  if (link->IsError()) {
    kWarningAlert.Open(*link);
    co_return;
  }

  const std::string owner = JsonWrapper::GetString(link->Data, "loginUserID");
  if (JsonWrapper::GetBoolean(link->Data, "requireLogout") && !owner.empty()) {
    SwitchAccount(type, owner, JsonWrapper::GetString(link->Data, "sessID"));
  } else {
    ShowLinks();
  }
  Close();
}

void SettingPopupAccount::SwitchAccount(SNSType linked, const std::string& userID,
                                        const std::string& sessID) {
  User::Me().UserID = userID;
  SaveData::SetEncryptGuestID(userID);
  SaveData::SetEncryptUserID(userID);
  SaveData::SetTransitionUser(1);
  if (!sessID.empty()) {
    SaveData::SetFB_SESS_ID(sessID);
    User::Me().SessID = sessID;
  }

  // The other services are linked to the player who is being left.
  if (linked == SNSType::Facebook) {
    for (const SNSType other :
         {SNSType::GooglePlayGame, SNSType::AppleGameCenter, SNSType::Amazon, SNSType::Google}) {
      MySNS::Logout(other);
    }
    SaveData::SetEncryptSNSID("");
  } else {
    MySNS::Logout(SNSType::Facebook);
    SaveData::SetEncryptFBID("");
  }
  Lumora::Instance().LoadLogin();
}

void SettingPopupAccount::LogoutFB() {
  SNSLogout(SNSType::Facebook);
  User::Me().SetFBInfo(std::nullopt);
  SaveData::SetEncryptFBID("");
  _currentFB.SetIsLogin(User::Me().IsFBLogin());
}

void SettingPopupAccount::LogoutSNS() {
  SNSLogout(SaveData::SNS_Type());
  SaveData::SetEncryptSNSID("");
  _currentSNS.SetIsLogin(User::Me().IsSNSLogin());
}

// The device is unlinked whatever the server answers.
void SettingPopupAccount::SNSLogout(SNSType type) {
  LMHTTP::Instance().DisconnectSNS(type);
  MySNS::Logout(type);
}

}  // namespace lumora
