#pragma once

#include "platform/scene/node.h"

namespace lumora {

class Button;

// The two buttons of one social account, of which the one that applies is shown.
class LoginObject {
 public:
  void Bind(Binder& b);

  bool IsLogin() const { return _isLogin; }
  void SetIsLogin(bool isLogin);

  Ref<Node> node;
  Ref<Button> Login;
  Ref<Button> Logout;

 private:
  bool _isLogin = false;
};

}  // namespace lumora
