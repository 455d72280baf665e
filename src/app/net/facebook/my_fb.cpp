#include "app/net/facebook/my_fb.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/net/facebook/facebook_session.h"
#include "framework/singletons/instance_slot.h"

namespace lumora {
namespace {

using Call = MyFB::Call;
using Method = GraphRequest::Method;

constexpr const char* kLogOutFailure = "[Exception] FB.LogOut";
constexpr std::string_view kUnguarded;

struct AppLinks {
  Event<const std::string&> event;
};

Call NothingToDo() {
  auto call = std::make_shared<WaitForFB>();
  call->Done();
  return call;
}

// Calls `method` of the service, whose answer completes the awaitable by way of `complete`.
template <class Request>
Call Start(std::string_view failureEvent,
           void (Facebook::*method)(const Request&, FacebookCallback),
           const std::type_identity_t<Request>& request,
           void (WaitForFB::*complete)(const FacebookAnswer&) = &WaitForFB::Done) {
  auto call = std::make_shared<WaitForFB>();
  const auto start = [&](Facebook& facebook) {
    (facebook.*method)(request,
                       FacebookCallback::Unowned([call, complete](const FacebookAnswer& answer) {
                         (*call.*complete)(answer);
                       }));
  };
  if (failureEvent == kUnguarded) {
    start(Service<Facebook>());
  } else if (!FacebookSession::Guarded(failureEvent, start)) {
    call->Done();
  }
  return call;
}

Call Graph(const GraphRequest& request, std::string_view failureEvent = kUnguarded) {
  return Start(failureEvent, &Facebook::Graph, request);
}

// Tells `done` whether it was shared. A call that never started shared nothing.
Call Reporting(Call call, Callback<bool> done) {
  if (call->IsDone()) {
    done(false);
  } else {
    call->OnComplete(WaitForFB::Completion::Unowned(
        [done = std::move(done)](WaitForFB& ended) { done(ended.IsSuccess()); }));
  }
  return call;
}

}  // namespace

struct MyFB::LoginAttempt {
  std::string id;
  bool connect;
  LoginCallback onLogin;
  ProfileCallback onProfile;
};

MyFB& MyFB::Instance() { return *InstanceSlot<MyFB>(); }

Event<const std::string&>& MyFB::OnAppLinkEvent() { return Service<AppLinks>().event; }

void MyFB::OnCreate() {
  InstanceSlot<MyFB>() = this;
  Init();
}

void MyFB::Init() { Instance().Initialise({}, "[Exception] FB.Init"); }

void MyFB::Init(const std::string& appID) {
  Instance().newAppID = appID;
  Instance().Initialise({.web = FacebookSetup::Web{.appId = appID}}, "[Exception] FB.Init_WebGL");
}

void MyFB::Initialise(const FacebookSetup& setup, std::string_view failureEvent) {
  initFuncCalled = true;
  FacebookSession::Initialise(
      {.setup = setup,
       .initFailureEvent = failureEvent,
       .appLinkFailureEvent = "[Exception] FB.GetAppLink",
       .onAppLink = [](const std::string& link) { OnAppLinkEvent().Raise(link); },
       .onCompleted = {this, [this] { initCompleted = true; }}});
}

bool MyFB::IsLogin() { return Service<Facebook>().IsLoggedIn(); }

std::string MyFB::GetFacebookID() { return FacebookSession::UserID(); }

void MyFB::Login(bool guest, const std::string& fbID, bool connect, LoginCallback onLogin,
                 ProfileCallback onProfile) {
  MyFB* self = &Instance();
  if (!self->initFuncCalled) Init();
  if (guest) return onLogin(true, fbID, nullptr);
  if (!fbID.empty()) onLogin.CallOnce(false, fbID, nullptr);

  const LoginAttempt attempt{fbID, connect, std::move(onLogin), std::move(onProfile)};
  self->StartRoutine(FacebookSession::AfterInitialisation(
      [self] { return self->initCompleted; },
      {self, [self, attempt] { self->ExecuteLogin(attempt); }}));
}

void MyFB::ExecuteLogin(LoginAttempt attempt) {
  if (IsLogin()) attempt.id = GetFacebookID();
  if (!attempt.id.empty()) {
    attempt.onLogin.CallOnce(false, attempt.id, nullptr);
    if (IsLogin()) {
      if (!attempt.connect) GetProfile(false, attempt.onProfile);
      return;
    }
  }

  const auto onAnswer = [attempt](const FacebookAnswer& answer) {
    const auto login = std::make_shared<WaitForFB>();
    login->Done(answer);
    if (IsLogin() && !attempt.connect) GetProfile(false, attempt.onProfile);
    attempt.onLogin(false, IsLogin() ? GetFacebookID() : attempt.id, login);
  };
  if (!FacebookSession::LogIn("[Exception] FB.LogInWithReadPermissions Login", {this, onAnswer})) {
    onAnswer(std::nullopt);
  }
}

void MyFB::Logout() { FacebookSession::LogOut(kLogOutFailure); }

void MyFB::GetProfile(bool /*updateServer*/, ProfileCallback callback) {
  const auto onProfile = Callback<const std::optional<FBInfo>&>::Unowned(
      [callback = std::move(callback)](const std::optional<FBInfo>& profile) {
        callback(profile.value_or(FBInfo{}));
      });
  if (!FacebookSession::FetchProfile("[Exception] FB.GetProfile", kLogOutFailure, onProfile)) {
    onProfile(std::nullopt);
  }
}

void MyFB::GetProfilePicture(const std::string& fbID, const Callback<Picture>& callback) {
  MyFB* self = &Instance();
  const Picture held = self->_profilePic[fbID];
  if (!held) {
    const auto keep = [self, fbID](WaitForFB& call) {
      if (call.Result) self->_profilePic[fbID] = call.Result->picture;
    };
    Graph({.path = fmt::format("/{}/picture?type=normal", fbID)}, "[Exception] FB.API Picture")
        ->OnComplete({self, keep});
  }
  callback(held);
}

Call MyFB::CheckPermissions() {
  return Graph({.path = "/me/permissions"}, "[Exception] FB.CheckPermissions");
}

Call MyFB::RequestPermission(const std::string& permission) {
  return Start("[Exception] FB.LogInWithReadPermissions", &Facebook::LogIn, {permission});
}

Call MyFB::GetFriends() {
  return NextFriends(
      "/me/friends?limit=100&fields=first_name,last_name,name,picture.width(150).height(150)");
}

Call MyFB::NextFriends(const std::string& url) { return Graph({.path = url}); }

Call MyFB::GetGifts() {
  return NextGifts("/me/apprequests?limit=100&fields=from,message,data,created_time");
}

Call MyFB::NextGifts(const std::string& url) { return Graph({.path = url}); }

RoutineHandle MyFB::GetFBFriends() {
  MyFB& self = Instance();
  return self.StartRoutine(self.ReadPages(GetFriends(), &self.FriendsNextUrl, &MyFB::KeepFriend));
}

RoutineHandle MyFB::GetFBGifts() {
  MyFB& self = Instance();
  return self.StartRoutine(self.ReadPages(GetGifts(), &self.GiftsNextUrl, &MyFB::KeepGift));
}

Routine MyFB::ReadPages(Call page, std::string* nextUrl, void (MyFB::*keep)(const Json& entry)) {
  while (true) {
    co_await page;
    if (!page->Result) co_return;
    const Json& values = page->Result->values;
    for (const Json& entry : values["data"].Items()) (this->*keep)(entry);
    *nextUrl = values.Has("data") ? values["paging"]["next"].AsString() : "";
    if (nextUrl->empty()) co_return;
    page = Graph({.path = *nextUrl});
  }
}

// An entry whose id cannot be read is passed over.
void MyFB::KeepFriend(const Json& entry) {
  const auto held = _friends.find(entry["id"].AsString());
  FBInfo info = held == _friends.end() ? FBInfo{} : held->second;
  info.UpdateFriend(entry);
  if (!info.uid.empty()) _friends[info.uid] = info;
}

void MyFB::KeepGift(const Json& entry) {
  if (const std::string& id = entry["id"].AsString(); !id.empty()) _gifts[id].UpdateFBGift(entry);
}

Call MyFB::SendInvite() {
  return Start(kUnguarded, &Facebook::SendAppRequest,
               {.message = "Come join to play in Lumora - Free Slots!",
                .filter = "app_non_users",
                .title = "Invite your friends and enjoy!"});
}

Call MyFB::SendGift(const std::vector<std::string>& fbIDs) {
  if (fbIDs.empty()) return NothingToDo();
  return Start(kUnguarded, &Facebook::SendAppRequest,
               {.message = "Your gift box is ready. Enjoy!", .to = fbIDs, .data = "Gift"});
}

Call MyFB::DeleteRequest(const std::string& requestID) {
  return Graph({.path = "/" + requestID, .method = Method::Delete});
}

Call MyFB::DeleteRequests(const std::vector<std::string>& requestIDs) {
  if (requestIDs.empty()) return NothingToDo();
  return Graph(
      {.path = fmt::format("/?ids={}", fmt::join(requestIDs, ",")), .method = Method::Delete});
}

Call MyFB::ShareFeed(const FacebookPost& post) {
  return Start("[Exception] FB.FeedShare", &Facebook::ShareToFeed, post);
}

Call MyFB::ShareFeed(const std::string& caption, const std::string& link, Callback<bool> done) {
  return Reporting(
      Start("[Exception] FB.FeedShare2", &Facebook::ShareToFeed, {.link = link, .name = caption}),
      std::move(done));
}

Call MyFB::ShareLink(const std::string& caption, const std::string& link, Callback<bool> done) {
  return Reporting(
      Start("[Exception] FB.ShareLink", &Facebook::ShareLink, {.link = link, .name = caption}),
      std::move(done));
}

Call MyFB::ShareLink(const std::string& link, const std::string& title,
                     const std::string& description, const std::string& photoURL) {
  return Start("[Exception] FB.ShareLink2", &Facebook::ShareLink,
               {.link = link, .name = title, .description = description, .pictureUrl = photoURL});
}

Call MyFB::ShareOG(const std::string& path, const std::map<std::string, std::string>& values) {
  GraphRequest request{.path = path, .method = Method::Post};
  for (const auto& [name, value] : values) request.form.push_back({.name = name, .value = value});
  return Graph(request, "[Exception] FB.API.ShareOG");
}

Call MyFB::SharePhoto(const std::string& imageName, const Picture& picture,
                      const std::string& message) {
  return Graph({.path = "me/photos",
                .method = Method::Post,
                .form = {{.name = "image", .value = picture.EncodePng(), .fileName = imageName},
                         {.name = "caption", .value = message}}});
}

Call MyFB::BuyProductID(const std::string& productID, const std::string& requestID) {
  return Start("[Exception] FB.Canvas.Pay", &Facebook::Pay,
               {.productId = productID, .action = "purchaseitem", .requestId = requestID},
               &WaitForFB::DonePayment);
}

void MyFB::LogAppEvent(std::string_view name, float value, const Json& parameters) {
  Facebook& facebook = Service<Facebook>();
  if (facebook.IsInitialized()) facebook.LogAppEvent(name, value, parameters);
}

}  // namespace lumora
