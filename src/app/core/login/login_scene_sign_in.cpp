// From the saved ids and the social networks to the server's login.

#include "app/core/login/login_scene.h"
#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/settings/project_info.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/social/facebook_login.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "app/net/utilities/landing_url_parser.h"
#include "framework/text/string_util.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace lumora {
namespace {

constexpr int kUnknownPlayerError = 16;  // The server does not know the saved ids.

// The device is now signed in to another account of that network than the one that was linked.
bool ResetIfAccountChanged(SNSType type, const std::string& savedID, const std::string& id) {
  // An empty id on either side is no change: either nothing was linked, or the network gave no id.
  // The link and the user id then stay as they are.
  if (savedID.empty() || id.empty() || id == savedID) return false;
  MySNS::Logout(type);
  SaveData::SetSNS_Type(SNSType::None);
  User::Me().UserID = SaveData::EncryptGuestID();
  return true;
}

void AdoptOtherNetwork(SNSType type, const std::string& id) {
  // Has to come before the saves below, because it compares the new id with the saved one and sets
  // the saved network to None when they differ.
  ResetIfAccountChanged(type, SaveData::EncryptSNSID(), id);
  User::Me().SNSID = id;
  User::Me().SNSType = type;
  SaveData::SetEncryptSNSID(id);
  SaveData::SetSNS_Type(type);
}

// Prefers the saved user id, then the network's id, then the guest id. An id taken from the last
// two is also saved, so it is the saved one from then on. With none at all, UserID stays as it
// was.
void ChooseUserID(const std::string& snsid) {
  const std::string savedID = SaveData::EncryptUserID();
  if (savedID != SaveData::kNoID) {
    SaveData::SetTransitionUser(0);
    User::Me().UserID = savedID;
    return;
  }
  const std::string id = snsid.empty() ? SaveData::EncryptGuestID() : snsid;
  if (id.empty()) return;
  SaveData::SetEncryptUserID(id);
  User::Me().UserID = id;
}

// The saved ids go together with the one in use, because LoginMobile reads them again on a retry
// and would send the server the same unknown player.
void ForgetSavedIDs() {
  User::Me().UserID.clear();
  SaveData::SetEncryptGuestID("");
  SaveData::SetEncryptUserID("");
  SaveData::SetEncryptSNSID("");
}

}  // namespace

Routine LoginScene::MobileEnter() {
  // Started through a handle, so that Retry can stop it.
  _startCoroutine = StartRoutine(StartLogin());
  co_await _startCoroutine;
}

Routine LoginScene::StartLogin() {
  // Keeps the buttons from starting a second login while this one is under way. Retry makes them
  // usable again.
  _group->interactable = false;
  LoginMobile();
  co_await NextFrame();
}

void LoginScene::LoginMobile() {
  User& me = User::Me();
  me.UserID = SaveData::EncryptGuestID();
  me.SNSID = SaveData::EncryptSNSID();
  me.SNSType = SaveData::SNS_Type();

  const SNSResultCallback onResult{this, &LoginScene::HandleSNSLogin};
  // Google Play is asked only when an id of another network was saved. Its answer may come before
  // or after Facebook's and does not hold up the login.
  if (!me.SNSID.empty()) {
    MySNS::Init(SNSType::GooglePlayGame);
    MySNS::Login(SNSType::GooglePlayGame, onResult);
  }
  MySNS::Init(SNSType::Facebook);
  // The user's saved ids and network have been filled in above, before IsFBLogin and GuestID are
  // asked.
  const bool guest = !me.IsFBLogin();
  MySNS::Login(SNSType::Facebook, guest, guest ? me.GuestID() : SaveData::EncryptFBID(), onResult);

  _fbLogin = MySNS::GetSNSLogin(SNSType::Facebook).As<FacebookLogin>();
  if (!_fbLogin) return;
  // A retry comes through here again, and without this the scene would be subscribed twice.
  _fbLogin->OnProfileEvent.Unsubscribe(this);
  // An unread profile still sends what the player holds.
  _fbLogin->OnProfileEvent.Subscribe(this,
                                     [this](const std::optional<FBInfo>&) { HandleFBProfile(); });
}

// Only Facebook's answer, whatever it is, starts the server's login.
void LoginScene::HandleSNSLogin(SNSType type, bool result) {
  const std::string id = result ? MySNS::GetUserInfo(type).value_or(SNSUser()).ID : "";
  if (type != SNSType::Facebook) {
    if (result) AdoptOtherNetwork(type, id);
    return;
  }
  // The reset comes first, as it puts the guest id into UserID, which ChooseUserID may then
  // replace.
  ResetIfAccountChanged(type, SaveData::EncryptFBID(), id);
  ChooseUserID(id);
  HandleFBLogin(!User::Me().IsFBLogin(), id);
}

void LoginScene::HandleFBLogin(bool guest, const std::string& snsid) {
  StartRoutine(HandleLoginCallback(guest, snsid));
}

void LoginScene::HandleFBProfile() {
  const User& me = User::Me();
  LMHTTP::Instance().ModifyProfile(me.UserName, me.Email, me.Picture.Get());
}

// Takes snsid by value, since the routine goes on after the callback that owned the string has
// returned. A login ends in one of three ways: an error opens the alert, a cancelled one does
// nothing more, and a success goes on to load the rest.
Routine LoginScene::HandleLoginCallback(bool guest, std::string snsid) {
  if (guest && !snsid.empty()) User::Me().UserID = snsid;
  const auto onStateChange = [this](WaitForLogin& login) { SetStepProgress(login.Progress()); };
  const auto login = co_await LMHTTP::Instance().Login(_isGuest, {}, {this, onStateChange});
  if (login->IsError()) {
    // The ids are forgotten before the alert opens, so that its retry already starts without them.
    if (login->ErrorCode() == kUnknownPlayerError) ForgetSavedIDs();
    LoginError(login->ErrorMessage(), login->ErrorCode());
  } else if (!login->Cancelled) {
    co_await ProcessAfterLogin();
  }
}

Routine LoginScene::EditorEnter() {
  // Old handlers are removed first, so that entering again does not make one click log in twice.
  // The routine ends at once, and the login waits for a click.
  _guestLoginButotn->onClick.Clear();
  _FBLoginButton->onClick.Clear();
  _guestLoginButotn->onClick.Subscribe(this, &LoginScene::GuestLogin);
  _FBLoginButton->onClick.Subscribe(this, &LoginScene::FBLogin);
  ShowLoginButtons(true);
  co_return;
}

void LoginScene::GuestLogin() {
  _isGuest = true;
  _startCoroutine = StartRoutine(StartLogin());
}

void LoginScene::FBLogin() {
  _isGuest = false;
  _startCoroutine = StartRoutine(StartLogin());
}

Routine LoginScene::WebglEnter() {
  // A version in the landing address overrides the one chosen by the version check. It has to be
  // set before the login, after which the bundles are initialized. The present version is the
  // fallback for text that is no number.
  if (const auto forced = Lumora::Instance().LandingURl->Get("forceBundleVersion")) {
    ProjectInfo& project = *ProjectInfo::Instance();
    project.SetBundleVersion(StringUtil::ParseInt(*forced, project.AssetBundleVersion()));
  }
  co_await MobileEnter();
}

void LoginScene::LoginWebGL() {
  User& me = User::Me();
  const bool guest = !me.IsFBLogin();
  // A guest who has just linked an account logs in as the guest once more.
  const bool usesGuestID = guest || SaveData::TransitionUser() != 0;
  // The user id and the session id are taken from the same side, guest or Facebook, so that they
  // belong together.
  me.UserID = usesGuestID ? SaveData::EncryptGuestID() : SaveData::EncryptFBID();
  me.SessID = usesGuestID ? SaveData::GUEST_SESS_ID() : SaveData::FB_SESS_ID();
  const auto onLogin = [this](bool isGuest, const std::string& snsid, const MyFB::Call&) {
    HandleFBLogin(isGuest, snsid);
  };
  MyFB::Login(guest, SaveData::EncryptFBID(), false, {this, onLogin},
              {this, &LoginScene::HandleFBProfile});
}

}  // namespace lumora
