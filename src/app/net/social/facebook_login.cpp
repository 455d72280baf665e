/*
 * Logs in with Facebook, either to link an account or at start-up. Both forms of `Login` store the
 * callback, set `neededProfile` and wait for initialisation before `ExecuteLogin` uses the session
 * or opens the login dialog. `neededProfile` decides which step reports: the profile's answer when
 * linking, the check for a session at start-up. `OnLoginEvent` and `OnProfileEvent` are raised
 * along the way, independently of the callback.
 */
#include "app/net/social/facebook_login.h"

#include "app/net/facebook/facebook_session.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/user.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr const char* kLogOutFailure = "[Exception] [FacebookLogin] FB.LogOut";

bool HasSession() { return Service<Facebook>().IsLoggedIn(); }

}  // namespace

void FacebookLogin::Init(SNSType type) {
  SNSLogin::Init(type);
  FacebookSession::Initialise(
      {.initFailureEvent = "[Exception] [FacebookLogin] FB.Init",
       .appLinkFailureEvent = "[Exception] [FacebookLogin] FB.GetAppLink",
       .onAppLink = {this, [this](const std::string& link) { OnAppLinkEvent.Raise(link, false); }},
       .onCompleted = {this, [this] { initCompleted = true; }}});
}

void FacebookLogin::Login(SNSResultCallback callback) {
  ResultCallback = std::move(callback);
  neededProfile = true;
  LoginWhenReady("");
}

void FacebookLogin::Login(bool guest, const std::string& snsid, SNSResultCallback callback) {
  ResultCallback = std::move(callback);
  neededProfile = false;
  // A guest or a known id is announced without waiting for initialisation, and with no dialog
  // answer. For an id, `ExecuteLogin` raises the event again.
  if (guest || !snsid.empty()) OnLoginEvent.Raise(guest, snsid, nullptr);
  if (guest) return ResultInvoke(false);
  LoginWhenReady(snsid);
}

void FacebookLogin::Logout() { FacebookSession::LogOut(kLogOutFailure); }

std::string FacebookLogin::GetFacebookID() { return FacebookSession::UserID(); }

void FacebookLogin::LoginWhenReady(const std::string& id) {
  // The routine runs on `MySNS` because this back end is not a component and has no routines of
  // its own.
  MySNS::Instance().StartRoutine(FacebookSession::AfterInitialisation(
      [this] { return initCompleted; }, {this, [this, id] { ExecuteLogin(id); }}));
}

void FacebookLogin::ExecuteLogin(std::string id) {
  // The session's id wins: with "12" passed in and a session for "34", listeners are given "34".
  if (HasSession()) id = GetFacebookID();
  if (!id.empty()) {
    OnLoginEvent.Raise(false, id, nullptr);
    // An id without a session is announced, but still goes on to the login dialog.
    if (HasSession()) {
      // At start-up the result does not wait for the profile, which then arrives through
      // `OnProfileEvent` only.
      if (!neededProfile) ResultInvoke(true);
      return GetProfile();
    }
  }
  const bool started = FacebookSession::LogIn(
      "[Exception] [FacebookLogin] FB.LogInWithReadPermissions",
      {this, [this, id](const FacebookAnswer& answer) { OnLoginAnswer(id, answer); }});
  if (!started) ResultInvoke(false);
}

void FacebookLogin::OnLoginAnswer(std::string id, const FacebookAnswer& answer) {
  const bool loggedIn = HasSession();
  if (loggedIn) {
    id = GetFacebookID();
    GetProfile();
  }
  // The answer is already known, so the wrapper is completed before listeners receive it.
  const auto login = std::make_shared<WaitForFB>();
  login->Done(answer);
  OnLoginEvent.Raise(false, id, login);

  // When linking with a session and an answer that was not cancelled, the `GetProfile` started
  // above gives the result, and reporting here as well would call the listener twice. At start-up,
  // or without a session, this is the place that reports.
  const bool profileWillReport = neededProfile && loggedIn && !(answer && answer->cancelled);
  if (!profileWillReport) ResultInvoke(loggedIn);
}

void FacebookLogin::GetProfile(bool /*updateServer*/) {
  const auto onProfile = [this](const std::optional<FBInfo>& profile) {
    OnProfileEvent.Raise(profile);
    // At start-up the result has already gone out, so a profile that arrives or fails raises just
    // the event.
    if (neededProfile) ResultInvoke(profile.has_value());
  };
  const bool started = FacebookSession::FetchProfile("[Exception] [FacebookLogin] FB.GetProfile",
                                                     kLogOutFailure, {this, onProfile});
  if (!started && neededProfile) ResultInvoke(false);
}

void FacebookLogin::SetUserInfo() {
  SNSLogin::SetUserInfo();
  // The profile is read from the current user, not from this object. Without it, or without a
  // session, the empty identity set by the base stays.
  const auto& profile = User::Me().FBinfo;
  if (!HasSession() || !profile) return;
  UserInfo = {.ID = profile->uid,
              .UserName = profile->name,
              .PictureURL = profile->pic_url,
              .Email = profile->email};
}

}  // namespace lumora
