#pragma once

#include "app/net/social/sns_login.h"

namespace lumora {

// Signs in with Google Play Games, whichever game service was asked for.
class GameCenterLogin final : public SNSLogin {
 public:
  void Init(SNSType type) override;
  void Login(SNSResultCallback callback) override;
  using SNSLogin::Login;
  void Logout() override;

 private:
  void SetUserInfo() override;
  void Report(bool isAuthenticated);
};

}  // namespace lumora
