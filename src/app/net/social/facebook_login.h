#pragma once

#include "app/net/facebook/fb_info.h"
#include "app/net/facebook/wait_for_fb.h"
#include "app/net/social/sns_login.h"

namespace lumora {

class FacebookLogin final : public SNSLogin {
 public:
  void Init(SNSType type) override;
  // For linking an account: reports once the profile is known, and fails when it cannot be read.
  void Login(SNSResultCallback callback) override;
  // At start-up: reports as soon as it is known whether there is a session. The profile follows.
  void Login(bool guest, const std::string& snsid, SNSResultCallback callback) override;
  void Logout() override;

  static std::string GetFacebookID();
  void GetProfile(bool updateServer = false);

  // Guest, id, and the answer of the login dialog if one was shown.
  Event<bool, const std::string&, const std::shared_ptr<WaitForFB>&> OnLoginEvent;
  // None when the profile could not be read.
  Event<const std::optional<FBInfo>&> OnProfileEvent;
  Event<const std::string&, bool> OnAppLinkEvent;

 private:
  void SetUserInfo() override;
  void LoginWhenReady(const std::string& id);
  void ExecuteLogin(std::string id);
  void OnLoginAnswer(std::string id, const FacebookAnswer& answer);

  bool initCompleted = false;
  bool neededProfile = false;
};

}  // namespace lumora
