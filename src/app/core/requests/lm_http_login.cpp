// Logging in, and linking and unlinking social accounts.

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/net/http/error_codes.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "app/net/utilities/landing_url_parser.h"
#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

// The player's social ids at one moment, in memory and as saved.
struct SocialIds {
  // Writes back all five values, so an id that was not touched is simply set to what it was.
  void Restore() const {
    User::Me().FBID = fbID;
    User::Me().SNSID = snsID;
    SaveData::SetEncryptFBID(savedFbID);
    SaveData::SetEncryptSNSID(savedSnsID);
    SaveData::SetSNS_Type(savedType);
  }

  // The initialisers read the current values, so declaring an object takes the snapshot. It has to
  // be declared before anything changes the ids.
  std::string fbID = User::Me().FBID;
  std::string snsID = User::Me().SNSID;
  std::string savedFbID = SaveData::EncryptFBID();
  std::string savedSnsID = SaveData::EncryptSNSID();
  SNSType savedType = SaveData::SNS_Type();
};

// Facebook has an id of its own, and all other networks share one id and the saved type. Linking
// Facebook therefore leaves the other network's id and type alone.
void AdoptSocialId(SNSType type, const std::string& id) {
  if (type == SNSType::Facebook) {
    User::Me().FBID = id;
    SaveData::SetEncryptFBID(id);
  } else {
    User::Me().SNSID = id;
    SaveData::SetEncryptSNSID(id);
    SaveData::SetSNS_Type(type);
  }
}

}  // namespace

LMHTTP::LoginPtr LMHTTP::Login(bool /*isGuest*/, WaitForLogin::Completion loginCallback,
                               Callback<WaitForLogin&> onStateChange) {
  // A second caller gets the running operation and its callbacks are dropped, so it has to use
  // what is returned.
  if (_loginOperation) return _loginOperation;
  const LoginPtr login = _loginOperation = std::make_shared<WaitForLogin>();
  login->OnComplete(std::move(loginCallback));
  // Subscribed before `LoginToServer`, which sets the first state at once; later it would miss
  // `LoginServer`.
  login->OnStateChange.Subscribe(std::move(onStateChange));
  LoginToServer();
  return login;
}

void LMHTTP::LoginToServer() {
  _loginOperation->SetState(LoginState::LoginServer);
  const User& me = User::Me();
  const std::string& vars = Lumora::Instance().LandingURl->FullURL;
  const RequestPtr request = Ask(LOGIN, kNoAction,
                                 {{"deviceID", me.DeviceUID()},
                                  {"fcmToken", When(!me.PushID.empty(), me.PushID)},
                                  {"vars", When(!vars.empty(), vars)}},
                                 {this, &LMHTTP::OnLoginAnswer});
  // An abandoned request must end the operation too. Left in `_loginOperation`, it would be handed
  // to each later login, link or unlink, which would then never start.
  request->onAbandoned.Subscribe(this, &LMHTTP::DropLogin);
}

void LMHTTP::OnLoginAnswer(WaitForHTTPReq& request) {
  // `LoginFail` or `LoginCancel` may have ended the login in the meantime.
  if (!_loginOperation) return;
  if (request.IsError()) return LoginFail(request.ErrorMessage(), request.ErrorCode());
  // The id, the balance and the gems are checked before anything is saved, so a bad answer leaves
  // the stored ids as they were.
  const std::string userID = JsonWrapper::GetString(request.Data, "userid");
  if (userID.empty()) return LoginFail("userid null", ClientError::STRING_NULL);
  if (!request.Data["balance"].IsNumber() || !request.Data["gems"].IsNumber())
    return LoginFail("balance null", ClientError::INVALID_BALANCE);

  User& me = User::Me();
  SaveData::Logined(me.IsFBLogin() || me.IsSNSLogin());
  SaveData::SetEncryptGuestID(userID);
  SaveData::SetEncryptUserID(userID);
  me.UserID = userID;
  // The member is cleared before `Done` runs, so a completion that logs in again starts a new
  // operation instead of getting the finished one.
  std::exchange(_loginOperation, nullptr)->Done();
}

LMHTTP::LoginPtr LMHTTP::ConnectSNS(SNSType type) {
  if (_loginOperation) return _loginOperation;
  const LoginPtr link = _loginOperation = std::make_shared<WaitForLogin>();
  MySNS::Init(type);
  // The operation is already stored here, because `HandleSNSLogin` ignores an answer that finds
  // none.
  MySNS::Login(type, {this, &LMHTTP::HandleSNSLogin});
  return link;
}

void LMHTTP::HandleSNSLogin(SNSType type, bool success) {
  if (!_loginOperation) return;
  const std::optional<SNSUser> user = success ? MySNS::GetUserInfo(type) : std::nullopt;
  // A refused login and a missing user record both count as cancelled, not as failed.
  if (!user) return DropLogin();
  StartRoutine(HandleSNSLoginCallback(*user, type));
}

// `user` is taken by value because the routine outlives the caller's local variable once it waits.
Routine LMHTTP::HandleSNSLoginCallback(SNSUser user, SNSType type) {
  const SocialIds previous;
  AdoptSocialId(type, user.ID);
  const RequestPtr request = SendConnectSNS("signin", type, user);
  co_await UntilDoneOrAbandoned(request);
  // The new ids were adopted before the server agreed, so anything but success puts the old ones
  // back, and does so before the waiting caller hears of the end.
  if (!request->IsSuccess()) previous.Restore();
  EndTransition(*request, request->Data);
}

LMHTTP::LoginPtr LMHTTP::DisconnectSNS(SNSType type) {
  if (_loginOperation) return _loginOperation;
  const LoginPtr unlink = _loginOperation = std::make_shared<WaitForLogin>();
  StartRoutine(SignOut(type));
  return unlink;
}

Routine LMHTTP::SignOut(SNSType type) {
  const RequestPtr request = SendConnectSNS("signout", type, {});
  co_await UntilDoneOrAbandoned(request);
  // Unlinking completes with empty data, while linking passes on the answer's data.
  EndTransition(*request, {});
}

RequestPtr LMHTTP::SendConnectSNS(Text kind, SNSType social, const SNSUser& user) {
  // Turns empty text into null, which drops the field. An age of 0 is dropped likewise, but
  // "snsID" has no such test.
  const auto given = [](const std::string& text) { return When(!text.empty(), text); };
  return Ask(CONNECT_SNS, kNoAction,
             {{"kind", kind},
              {"snsID", user.ID},
              {"social", static_cast<int>(social)},
              {"name", given(user.UserName)},
              {"gender", given(user.Gender)},
              {"age", When(user.Age > 0, user.Age)},
              {"email", given(user.Email)},
              {"picture", given(user.PictureURL)}});
}

void LMHTTP::EndTransition(const WaitForHTTPReq& request, Json data) {
  // Tested first, so that an abandoned request ends as cancelled rather than as an error or a
  // success.
  if (request.IsAbandoned()) return DropLogin();
  if (request.IsError()) return LoginFail(request.ErrorMessage(), request.ErrorCode());
  if (_loginOperation) std::exchange(_loginOperation, nullptr)->Done(std::move(data));
}

void LMHTTP::DropLogin() {
  if (!_loginOperation) return;
  // Set before `Done`, so that the completion can already see it.
  _loginOperation->Cancelled = true;
  std::exchange(_loginOperation, nullptr)->Done();
}

void LMHTTP::LoginFail(Text reason, int errorCode) {
  if (_loginOperation) std::exchange(_loginOperation, nullptr)->Fail(reason, errorCode);
}

void LMHTTP::LoginCancel(Text reason) {
  // The flag has to be set first, since `LoginFail` lets go of the operation. Unlike `DropLogin`,
  // this ends in `Fail`, with a reason.
  if (_loginOperation) _loginOperation->Cancelled = true;
  LoginFail(reason, kNoErrorCode);
}

}  // namespace lumora
