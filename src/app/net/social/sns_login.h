#pragma once

#include <optional>
#include <string>

#include "app/net/social/sns_type.h"
#include "platform/events/callback.h"
#include "platform/render/picture.h"

namespace lumora {

// Who a social service says the player is. Any field may be empty.
struct SNSUser {
  std::string ID;
  std::string IdToken;
  std::string AccessToken;
  std::string UserName;
  std::string PictureURL;
  Picture UserImage;
  std::string Gender;
  int Age = 0;
  std::string Email;
};

using SNSResultCallback = Callback<SNSType, bool>;

// The base of the back ends that `MySNS` holds, one for each service.
class SNSLogin : public Object {
 public:
  virtual void Init(SNSType type) { SnsType = type; }
  virtual void Login(SNSResultCallback /*callback*/) {}
  // The login at start-up. Only Facebook's back end answers it.
  virtual void Login(bool /*guest*/, const std::string& /*snsid*/, SNSResultCallback /*callback*/) {
  }
  virtual void Logout() {}

  SNSType SnsType = SNSType::None;
  // Both as of the last result.
  std::optional<SNSUser> UserInfo;
  bool IsLogin = false;

 protected:
  // An override calls this first, and then fills what its service knows.
  virtual void SetUserInfo() { UserInfo.emplace(); }
  // The one way in which a back end reports.
  void ResultInvoke(bool result) {
    IsLogin = result;
    SetUserInfo();
    ResultCallback(SnsType, result);
  }

  SNSResultCallback ResultCallback;
};

}  // namespace lumora
