#pragma once

#include <string>

#include "app/core/login/login_object.h"
#include "app/net/social/sns_type.h"
#include "platform/scene/node.h"

namespace lumora {

class SettingPopup;

// The page that links and unlinks social accounts. Linking one that belongs to another player makes
// the client log in again as that player.
class SettingPopupAccount final : public Component {
 public:
  void Bind(Binder& b) override;
  void Open();
  // Closes the popup too.
  void Close();

  void LoginFB() { StartRoutine(SNSLogin(SNSType::Facebook)); }
  void LoginSNS() { StartRoutine(SNSLogin(SNSType::GooglePlayGame)); }
  void LogoutFB();
  void LogoutSNS();

  Ref<SettingPopup> parent;

 private:
  void OnCreate() override;

  void ShowLinks();
  Routine SNSLogin(SNSType type);
  static void SNSLogout(SNSType type);
  static void SwitchAccount(SNSType linked, const std::string& userID, const std::string& sessID);

  Ref<Button> _closeButton;
  LoginObject _webglFB;
  LoginObject _mobileFB;
  LoginObject _mobileGameSenter;
  LoginObject _mobileGooglePlay;
  LoginObject _mobileKindle;

  // The two that this platform offers.
  LoginObject& _currentFB = _mobileFB;
  LoginObject& _currentSNS = _mobileGooglePlay;
};

}  // namespace lumora
