// What reaches the application from outside: deep links, push messages, and being brought forward.

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/mobile/android_native.h"
#include "app/net/mobile/firebase_manager.h"
#include "app/net/user/user.h"
#include "app/net/utilities/landing_url_parser.h"
#include "platform/services/facebook.h"

namespace lumora {

// Coming to the front and returning from a pause both clear the notifications, since either event
// may arrive without the other having done it.
void Lumora::OnAppFocus(bool focused) {
  if (focused) AndroidNative::ClearNotification();
}

void Lumora::OnAppPause(bool paused) {
  // Stored before the early return, so that both directions are recorded:
  // `AppsFlyerAppLinkCallback` reads it to tell a link that arrives during a pause from one that
  // arrives during play.
  _isPauseStatus = paused;
  if (paused) return;
  AndroidNative::ClearNotification();
  GetFBAppLink();
}

void Lumora::GetFBAppLink() {
  if (Service<Facebook>().IsInitialized()) Service<Facebook>().ActivateApp();
}

void Lumora::OnFBAppLinkEvent(const std::string& url) {
  if (url.empty()) return;
  LandingURl->Parse(url);
  SendOpenURL(false);
}

void Lumora::AppsFlyerAppLinkCallback(const std::string& url) {
  LandingURl->Parse(url);
  // A link during play asks for its reward at once; one that comes while paused is reported as an
  // activation.
  SendOpenURL(!_isPauseStatus);
}

// A link that comes before the login goes out with the login request.
void Lumora::SendOpenURL(bool ingame) {
  if (!User::Me().IsLogin) return;
  if (ingame) {
    LMHTTP::Instance().QueryRewardBonus(LandingURl->FullURL);
  } else {
    LMHTTP::Instance().QueryActivate(LandingURl->FullURL);
  }
}

void Lumora::ListenToPush() {
  // Dropping the old subscriptions first leaves one of each, so a message is not handled twice
  // after a second call.
  StopListeningToPush();
  FirebaseManager& push = FirebaseManager::Instance();
  push.OnTokenReceiveEvent.Subscribe(this, &Lumora::OnPushTokenReceived);
  push.OnMsgReceiveEvent.Subscribe(this, &Lumora::OnPushMsgReceived);
}

void Lumora::StopListeningToPush() {
  FirebaseManager& push = FirebaseManager::Instance();
  push.OnTokenReceiveEvent.Unsubscribe(this);
  push.OnMsgReceiveEvent.Unsubscribe(this);
}

void Lumora::OnPushTokenReceived(const std::string& token) {
  if (!token.empty()) LMHTTP::Instance().ModifyDeivce(token);
}

void Lumora::OnPushMsgReceived(const std::string& vars) {
  if (!vars.empty()) StartRoutine(CheckPushMessage(vars));
}

// The text is taken by value because the routine goes on after the event's string may be gone.
Routine Lumora::CheckPushMessage(std::string vars) {
  co_await UntilDoneOrAbandoned(LMHTTP::Instance().QueryRewardBonus(vars));
  // The scene is looked at after the wait, not when the message came, so a player who has entered
  // a game meanwhile causes no inbox query.
  if (VeskScene::IsLobby()) LMHTTP::Instance().QueryInbox();
}

}  // namespace lumora
