#pragma once

#include "app/net/social/sns_login.h"
#include "platform/base/json.h"
#include "platform/services/amazon.h"

namespace lumora {

// Login with Amazon: authorises, gets a token, and reports once it has read the profile.
class AmazonLogin final : public SNSLogin {
 public:
  static constexpr const char* MANAGER_CLASS_NAME =
      "com.amazon.identity.auth.device.authorization.api.AmazonAuthorizationManager";
  static constexpr const char* PROXY_CLASS_NAME =
      "com.amazon.identity.auth.device.authorization.api.AuthorizationListener";
  static constexpr const char* CONSTANT_BUNDLE_CLASS_NAME =
      "com.amazon.identity.auth.device.authorization.api.AuthzConstants$BUNDLE_KEY";
  static constexpr const char* APP_AUTH_SCOPES[] = {"profile"};

  void Init(SNSType type) override;
  void Login(SNSResultCallback callback) override;
  using SNSLogin::Login;
  void Logout() override;

 private:
  using AmazonCallback = Callback<const AmazonBundle&>;

  // An error arrives as an empty bundle.
  static AmazonListener APIListener(const AmazonCallback& onResult);
  static std::string CallStaticValue(const AmazonBundle& bundle, std::string_view enumClass,
                                     std::string_view constant);

  void SetUserInfo() override;
  void CallManagerOrFail(std::string_view method, const AmazonCallback& onResult);
  void CallbackLogin(const AmazonBundle& bundle);
  void GetToken();
  void CallbackToken(const AmazonBundle& bundle);
  void Send(const std::string& address);
  void OnProfile(const HttpResponse& response);

  bool m_hasManager = false;
  Json jsonUser;  // The profile of the latest login; null when it was not read.
};

}  // namespace lumora
