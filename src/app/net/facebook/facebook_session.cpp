#include "app/net/facebook/facebook_session.h"

#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"
#include "platform/services/try_start.h"

namespace lumora::FacebookSession {
namespace {

constexpr float kInitPollSeconds = 0.1f;
constexpr double kInitTimeoutSeconds = 15;

void OnHideGame(bool isGameShown) { Clock::SetTimeScale(isGameShown ? 1 : 0); }

void CompleteInitialisation(const Start& start) {
  if (!Service<Facebook>().IsInitialized()) return;
  const auto onLink = Callback<const FacebookAppLink&>::Unowned(
      [announce = start.onAppLink](const FacebookAppLink& link) {
        announce(link.url.empty() ? link.targetUrl : link.url);
      });
  Guarded(start.appLinkFailureEvent, [&](Facebook& facebook) {
    facebook.ActivateApp();
    facebook.GetAppLink(onLink);
    facebook.GetDeferredAppLink(onLink);
  });
  start.onCompleted();
}

}  // namespace

bool Guarded(std::string_view failureEvent, const std::function<void(Facebook&)>& call) {
  if (TryStart([&] { call(Service<Facebook>()); })) return true;
  MyFB::LogAppEvent(failureEvent);
  return false;
}

void Initialise(const Start& start) {
  if (Service<Facebook>().IsInitialized()) return CompleteInitialisation(start);
  Guarded(start.initFailureEvent, [&](Facebook& facebook) {
    facebook.Init(start.setup, Callback<>::Unowned([start] { CompleteInitialisation(start); }),
                  [](bool isGameShown) { OnHideGame(isGameShown); });
  });
}

Routine AfterInitialisation(std::function<bool()> isCompleted, Callback<> next) {
  const double deadline = Clock::Time() + kInitTimeoutSeconds;
  while (!isCompleted() && Clock::Time() < deadline) co_await Seconds(kInitPollSeconds);
  next();
}

std::string UserID() {
  Facebook& facebook = Service<Facebook>();
  if (const auto token = facebook.CurrentToken()) return token->userId;
  facebook.RefreshToken();
  return {};
}

bool LogIn(std::string_view failureEvent, const FacebookCallback& done) {
  return Guarded(failureEvent,
                 [&](Facebook& facebook) { facebook.LogIn({"public_profile", "email"}, done); });
}

bool FetchProfile(std::string_view failureEvent, std::string_view logOutFailureEvent,
                  const Callback<const std::optional<FBInfo>&>& done) {
  const auto onAnswer = [logOutFailureEvent, done](const FacebookAnswer& answer) {
    FBInfo profile;
    if (answer && profile.UpdateProfile(answer->values) && !profile.uid.empty()) {
      User::Me().SetFBInfo(profile);
      done(profile);
    } else {
      LogOut(logOutFailureEvent);
      done(std::nullopt);
    }
  };
  return Guarded(failureEvent, [&](Facebook& facebook) {
    facebook.Graph({.path = "/me?fields=id,name,picture.type(large),email"},
                   FacebookCallback::Unowned(onAnswer));
  });
}

void LogOut(std::string_view failureEvent) { Guarded(failureEvent, &Facebook::LogOut); }

}  // namespace lumora::FacebookSession
