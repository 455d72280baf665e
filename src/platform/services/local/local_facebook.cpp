/*
 * Imitates an account, its session and the sharing calls. Calls that take a FacebookCallback go
 * through Reply, which waits for a later frame and then turns the conduct into an error, a
 * cancellation or the result of a function it was given; ReplyWith does the same for values known
 * beforehand. The session is a key in Preferences, written by LogIn and removed by LogOut, and it
 * counts only once Init has succeeded in this run. Without it, Graph answers with an error.
 */
#include "platform/services/local/local_facebook.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/device/preferences.h"
#include "platform/scene/random.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr const char* kSessionKey = "stand_in.facebook.logged_in";

// The text is dumped from the same values, so `raw` and `values` agree.
FacebookResult ResultOf(const Json& values) { return {.raw = values.Dump(), .values = values}; }

Json Profile() {
  return JsonObject{{"id", LocalFacebook::AccountId()},
                    {"name", "Sam Sample"},
                    {"email", "sam@facebook.example"},
                    {"picture", JsonObject{{"data", JsonObject{{"url", ""}}}}}};
}

// The list is fixed and does not follow the permissions that LogIn was asked for.
Json Permissions() {
  JsonArray granted;
  for (const char* name : {"public_profile", "email"}) {
    granted.emplace_back(JsonObject{{"permission", name}, {"status", "granted"}});
  }
  return JsonObject{{"data", granted}};
}

}  // namespace

void LocalFacebook::Init(const FacebookSetup& setup, Callback<> onEnded,
                         Callback<bool> onGameShown) {
  AnswerLater("Init", setup.web ? setup.web->appId : "", [=, this](Conduct how) {
    // `onEnded` is called whatever the conduct, so a caller learns of a failure only from
    // IsInitialized, which is up to date by then.
    if (how == Conduct::Answer) m_isInitialized = true;
    m_onGameShown.Subscribe(onGameShown);
    onEnded();
  });
}

void LocalFacebook::GetAppLink(Callback<const FacebookAppLink&> callback) {
  // The conduct is ignored, and `appLink` is read at the time of the answer, so a link set after
  // the call still counts.
  AnswerLater("GetAppLink", "", [=, this](Conduct) { callback(appLink); });
}

void LocalFacebook::GetDeferredAppLink(Callback<const FacebookAppLink&> callback) {
  AnswerLater("GetDeferredAppLink", "", [=, this](Conduct) { callback(deferredAppLink); });
}

void LocalFacebook::LogAppEvent(std::string_view name, float, const Json&) {
  onCall.Raise("LogAppEvent", name);
}

std::optional<FacebookToken> LocalFacebook::CurrentToken() const {
  // Only the key's presence matters, not its value. A session from an earlier run gives no token
  // until Init has succeeded.
  if (!m_isInitialized || !Service<Preferences>().Has(kSessionKey)) return std::nullopt;
  return FacebookToken{AccountId(), StableId("facebook token")};
}

void LocalFacebook::LogIn(const std::vector<std::string>& readPermissions, FacebookCallback done) {
  const std::string permissions = fmt::to_string(fmt::join(readPermissions, ","));
  // The function runs only when the call is to succeed, so a failed or cancelled login writes no
  // session.
  Reply("LogIn", permissions, std::move(done), [this, permissions] {
    if (!m_isInitialized) return FacebookResult{.error = "Not initialised"};
    Service<Preferences>().SetInt(kSessionKey, 1);
    return ResultOf(JsonObject{{"user_id", AccountId()}, {"permissions", permissions}});
  });
}

void LocalFacebook::LogOut() {
  Begin("LogOut");
  // Takes effect at once, unlike LogIn, which writes the key with its answer.
  Service<Preferences>().Remove(kSessionKey);
}

void LocalFacebook::Graph(const GraphRequest& request, FacebookCallback done) {
  // "/me?fields=name" is reported whole but answered as "/me", the form in which `graphAnswers` is
  // keyed.
  Reply(
      "Graph", request.path, std::move(done),
      [this, path = request.path.substr(0, request.path.find('?'))] { return AnswerGraph(path); });
}

FacebookResult LocalFacebook::AnswerGraph(const std::string& path) const {
  if (!IsLoggedIn()) return {.error = "Not logged in"};
  // These come before the stock answers, so they can replace even "/me". A path that nothing
  // matches, such as "/me/friends", gets an empty list.
  if (graphAnswers.contains(path)) return ResultOf(graphAnswers.at(path));
  if (path == "/me") return ResultOf(Profile());
  if (path == "/me/permissions") return ResultOf(Permissions());
  if (path.ends_with("/picture")) return {.picture = Picture::Emoji("🙂")};
  return ResultOf(JsonObject{{"data", JsonArray{}}});
}

void LocalFacebook::SendAppRequest(const FacebookAppRequest& request, FacebookCallback done) {
  ReplyWith("SendAppRequest", request.message, std::move(done), JsonObject{{"to", request.to}});
}

void LocalFacebook::ShareToFeed(const FacebookPost& post, FacebookCallback done) {
  ReplyWith("ShareToFeed", post.link, std::move(done), JsonObject{{"posted", true}});
}

void LocalFacebook::ShareLink(const FacebookPost& post, FacebookCallback done) {
  ReplyWith("ShareLink", post.link, std::move(done), JsonObject{{"posted", true}});
}

void LocalFacebook::Pay(const FacebookPayment& payment, FacebookCallback done) {
  // Built when the call is made, so an id is drawn even if the payment then fails. The quantity
  // goes out as text: 3 becomes "3".
  const Json response = JsonObject{{"payment_id", Random::Guid()},
                                   {"quantity", std::to_string(payment.quantity)},
                                   {"request_id", payment.requestId},
                                   {"status", "completed"},
                                   {"signed_request", payment.requestId}};
  ReplyWith("Pay", payment.productId, std::move(done), JsonObject{{"response", response}});
}

void LocalFacebook::Reply(std::string_view call, std::string_view detail, FacebookCallback done,
                          std::function<FacebookResult()> succeed) {
  AnswerLater(call, detail, [done = std::move(done), succeed = std::move(succeed)](Conduct how) {
    if (how == Conduct::Fail) return done(FacebookResult{.error = "The call failed"});
    if (how == Conduct::Cancel) return done(FacebookResult{.cancelled = true});
    done(succeed());
  });
}

void LocalFacebook::ReplyWith(std::string_view call, std::string_view detail, FacebookCallback done,
                              Json values) {
  Reply(call, detail, std::move(done), [values = std::move(values)] { return ResultOf(values); });
}

}  // namespace lumora
