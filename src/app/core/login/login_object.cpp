/*
 * SetIsLogin records the state and sets both buttons from it, so after a call just one of them is
 * active.
 */
#include "app/core/login/login_object.h"

#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

void LoginObject::Bind(Binder& b) {
  b.Field("node", node);
  b.Field("Login", Login);
  b.Field("Logout", Logout);
}

void LoginObject::SetIsLogin(bool isLogin) {
  _isLogin = isLogin;
  Login->SetNodeActive(!isLogin);
  Logout->SetNodeActive(isLogin);
}

}  // namespace lumora
