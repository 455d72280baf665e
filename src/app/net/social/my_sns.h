#pragma once

#include <map>
#include <memory>

#include "app/net/social/sns_login.h"
#include "platform/scene/component.h"

namespace lumora {

// The registry of social logins. A type that was not initialised, or has no back end, ignores every
// call and never answers.
class MySNS final : public Component {
 public:
  // A fault before the application has created it.
  static MySNS& Instance();

  // Makes the type's back end, once.
  static void Init(SNSType type);
  static void Login(SNSType type, SNSResultCallback callback);
  static void Login(SNSType type, bool guest, const std::string& snsid, SNSResultCallback callback);
  static void Logout(SNSType type);
  // None before the back end's first result; an empty identity when there is no back end.
  static std::optional<SNSUser> GetUserInfo(SNSType type);
  static Ref<SNSLogin> GetSNSLogin(SNSType type);
  static bool IsLogin(SNSType type);

 private:
  void OnCreate() override;

  std::map<SNSType, std::unique_ptr<SNSLogin>> snsLogins;
};

}  // namespace lumora
