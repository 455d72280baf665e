/*
 * Plays the login manager and the profile request around one token: authorize sets it, getToken
 * hands it out, clearAuthorizationState empties it, and Get yields a profile only for a request
 * that carries it. The token is read when an answer falls due, not when the call is made.
 */
#include "platform/services/local/local_amazon.h"

#include "platform/base/json.h"

namespace lumora {
namespace {

// These name the entries in the success bundles, and BundleKey must give the same ones, or a
// caller looks for them in vain.
constexpr const char* kAuthorizeKey = "authorize";
constexpr const char* kTokenKey = "token";

}  // namespace

void LocalAmazon::CallManager(std::string_view method, const std::vector<std::string>&,
                              AmazonListener listener) {
  // The method is copied because the caller's text may be gone by the frame of the answer.
  AnswerLater(method, "", [this, method = std::string(method), listener](Conduct how) {
    if (how == Conduct::Fail) return listener.onError("The call failed");
    if (how == Conduct::Cancel) return listener.onCancel({});
    if (method == "authorize") {
      m_token = StableId("amazon token");
      listener.onSuccess({{kAuthorizeKey, "authorized"}});
    } else if (method == "getToken") {
      listener.onSuccess({{kTokenKey, m_token}});
    } else if (method == "clearAuthorizationState") {
      m_token.clear();
      listener.onSuccess({});
    } else {
      listener.onError("No such method");
    }
  });
}

std::optional<std::string> LocalAmazon::BundleKey(std::string_view,
                                                  std::string_view constant) const {
  if (constant == "AUTHORIZE") return kAuthorizeKey;
  if (constant == "TOKEN") return kTokenKey;
  return std::nullopt;
}

void LocalAmazon::Get(const std::string& pathAndQuery, Callback<const HttpResponse&> done) {
  // The call is named without its query, which holds the token: "/user/profile?access_token=x"
  // becomes "/user/profile".
  AnswerLater("Get", pathAndQuery.substr(0, pathAndQuery.find('?')), [=, this](Conduct how) {
    done(how == Conduct::Answer ? AnswerGet(pathAndQuery) : HttpResponse::Failure("No connection"));
  });
}

HttpResponse LocalAmazon::AnswerGet(const std::string& pathAndQuery) const {
  // Without the test for an empty token, "/user/profile?access_token=" would pass before anyone
  // has authorised.
  if (m_token.empty() || pathAndQuery != "/user/profile?access_token=" + m_token) {
    return HttpResponse::Answer(400, "");
  }
  const Json profile = JsonObject{{"user_id", "amzn" + StableId("amazon")},
                                  {"name", "Alex Shopper"},
                                  {"email", "alex@amazon.example"}};
  return HttpResponse::Answer(200, profileBody.value_or(profile.Dump()));
}

}  // namespace lumora
