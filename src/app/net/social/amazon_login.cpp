/*
 * Logs in through a chain of asynchronous steps: authorise, get a token, fetch the profile, each
 * started from the answer to the one before. The first step that cannot start or brings no usable
 * answer ends the chain with a false result. `jsonUser` carries the profile from the last step
 * into `SetUserInfo`, which `ResultInvoke` runs before it calls the listener. `Init` has to come
 * first, since without a manager every login fails.
 */
#include "app/net/social/amazon_login.h"

#include "framework/json/json_wrapper.h"
#include "platform/base/encoding.h"
#include "platform/scene/service.h"
#include "platform/services/try_start.h"

namespace lumora {

void AmazonLogin::Init(SNSType type) {
  SNSLogin::Init(type);
  // A failed creation is only remembered here; a later `Login` answers false at once.
  m_hasManager = TryStart([] { Service<Amazon>().CreateManager(MANAGER_CLASS_NAME); });
}

void AmazonLogin::Login(SNSResultCallback callback) {
  ResultCallback = std::move(callback);
  // `SetUserInfo` runs on a failed result too, so a profile left from an earlier login would be
  // reported as the current user.
  jsonUser = nullptr;
  CallManagerOrFail("authorize", {this, &AmazonLogin::CallbackLogin});
}

void AmazonLogin::Logout() {
  if (!m_hasManager) return ResultInvoke(false);
  TryStart([] { Service<Amazon>().CallManager("clearAuthorizationState", {}, APIListener({})); });
}

void AmazonLogin::CallManagerOrFail(std::string_view method, const AmazonCallback& onResult) {
  const auto call = [&] {
    Service<Amazon>().CallManager(method, {std::begin(APP_AUTH_SCOPES), std::end(APP_AUTH_SCOPES)},
                                  APIListener(onResult));
  };
  // A call that did not start will bring no callback, so the failure has to be reported here.
  if (!m_hasManager || !TryStart(call)) ResultInvoke(false);
}

void AmazonLogin::CallbackLogin(const AmazonBundle& bundle) {
  const std::string verdict = CallStaticValue(bundle, CONSTANT_BUNDLE_CLASS_NAME, "AUTHORIZE");
  if (verdict.find("authorized") == std::string::npos) return ResultInvoke(false);
  GetToken();
}

void AmazonLogin::GetToken() { CallManagerOrFail("getToken", {this, &AmazonLogin::CallbackToken}); }

void AmazonLogin::CallbackToken(const AmazonBundle& bundle) {
  const std::string token = CallStaticValue(bundle, CONSTANT_BUNDLE_CLASS_NAME, "TOKEN");
  // An error's empty bundle has no token entry, reads as an empty string and ends the login here.
  if (token.empty()) return ResultInvoke(false);
  // Escaping keeps characters such as & or + in the token from being read as part of the query's
  // syntax.
  Send("/user/profile?access_token=" + UrlEscape(token));
}

void AmazonLogin::Send(const std::string& address) {
  const auto fetch = [&] { Service<Amazon>().Get(address, {this, &AmazonLogin::OnProfile}); };
  if (!TryStart(fetch)) ResultInvoke(false);
}

void AmazonLogin::OnProfile(const HttpResponse& response) {
  if (response.IsSuccess()) jsonUser = JsonWrapper::ToJsonData(response.body);
  // The profile decides the result: after a failed response `jsonUser` is still null, and a
  // profile without a user_id counts as a failure as well.
  ResultInvoke(!JsonWrapper::GetString(jsonUser, "user_id").empty());
}

void AmazonLogin::SetUserInfo() {
  SNSLogin::SetUserInfo();
  UserInfo->ID = JsonWrapper::GetString(jsonUser, "user_id");
  UserInfo->UserName = JsonWrapper::GetString(jsonUser, "name");
  UserInfo->Email = JsonWrapper::GetString(jsonUser, "email");
}

AmazonListener AmazonLogin::APIListener(const AmazonCallback& onResult) {
  return {.interfaceName = PROXY_CLASS_NAME,
          .onSuccess = onResult,
          .onError = Callback<const std::string&>::Unowned([onResult] { onResult({}); }),
          .onCancel = onResult};
}

std::string AmazonLogin::CallStaticValue(const AmazonBundle& bundle, std::string_view enumClass,
                                         std::string_view constant) {
  // The bundle's key is looked up at run time from the name of a constant; an unknown constant and
  // an absent entry both give an empty string.
  const auto key = Service<Amazon>().BundleKey(enumClass, constant);
  return key && bundle.contains(*key) ? bundle.at(*key) : "";
}

}  // namespace lumora
