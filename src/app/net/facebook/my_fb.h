#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/net/facebook/fb_gift.h"
#include "app/net/facebook/fb_info.h"
#include "app/net/facebook/wait_for_fb.h"
#include "platform/scene/component.h"

namespace lumora {

// The application's door to Facebook, which it initialises when it is created. A call that cannot
// be started is logged as an app event, and its awaitable is done without a result.
class MyFB final : public Component {
 public:
  using Call = std::shared_ptr<WaitForFB>;
  // Guest, id, and the answer of the login dialog if one was shown.
  using LoginCallback = Callback<bool, const std::string&, const Call&>;
  using ProfileCallback = Callback<const FBInfo&>;

  // A fault before the application has created it. The calls that keep no state do not need it.
  static MyFB& Instance();
  // The link may be empty.
  static Event<const std::string&>& OnAppLinkEvent();

  static void Init();
  static void Init(const std::string& appID);  // For the web build.
  static bool IsLogin();
  static std::string GetFacebookID();
  // The web build's login. With `connect` no profile is fetched.
  static void Login(bool guest, const std::string& fbID, bool connect, LoginCallback onLogin,
                    ProfileCallback onProfile);
  static void Logout();
  // A profile that cannot be read is given empty, and logs the player out.
  static void GetProfile(bool updateServer, ProfileCallback callback);
  // Calls back at once: with none the first time, when the picture is only sent for.
  static void GetProfilePicture(const std::string& fbID, const Callback<Picture>& callback);
  static Call CheckPermissions();
  static Call RequestPermission(const std::string& permission);

  static Call GetFriends();
  static Call NextFriends(const std::string& url);
  static Call GetGifts();
  static Call NextGifts(const std::string& url);
  // These read every page into `Friends` and `Gifts`.
  static RoutineHandle GetFBFriends();
  static RoutineHandle GetFBGifts();
  static const std::map<std::string, FBInfo>& Friends() { return Instance()._friends; }
  static const std::map<std::string, FBGift>& Gifts() { return Instance()._gifts; }
  static int FriendCount() { return static_cast<int>(Friends().size()); }
  static int GiftCount() { return static_cast<int>(Gifts().size()); }

  static Call SendInvite();
  static Call SendGift(const std::vector<std::string>& fbIDs);
  static Call DeleteRequest(const std::string& requestID);
  static Call DeleteRequests(const std::vector<std::string>& requestIDs);

  static Call ShareFeed(const FacebookPost& post);
  static Call ShareFeed(const std::string& caption, const std::string& link, Callback<bool> done);
  static Call ShareLink(const std::string& caption, const std::string& link, Callback<bool> done);
  static Call ShareLink(const std::string& link, const std::string& title,
                        const std::string& description, const std::string& photoURL);
  static Call ShareOG(const std::string& path, const std::map<std::string, std::string>& values);
  static Call SharePhoto(const std::string& imageName, const Picture& picture,
                         const std::string& message);
  static Call BuyProductID(const std::string& productID, const std::string& requestID);

  // Nothing is sent while Facebook is not initialised.
  static void LogAppEvent(std::string_view name, float value = 0, const Json& parameters = {});

  // Of the last page that was read.
  std::string FriendsNextUrl;
  std::string GiftsNextUrl;
  bool HasFriendsNextUrl() const { return !FriendsNextUrl.empty(); }
  bool HasGiftsNextUrl() const { return !GiftsNextUrl.empty(); }

 private:
  struct LoginAttempt;

  void OnCreate() override;
  void Initialise(const FacebookSetup& setup, std::string_view failureEvent);
  void ExecuteLogin(LoginAttempt attempt);
  Routine ReadPages(Call page, std::string* nextUrl, void (MyFB::*keep)(const Json& entry));
  void KeepFriend(const Json& entry);
  void KeepGift(const Json& entry);

  bool initFuncCalled = false;
  bool initCompleted = false;
  std::string newAppID;
  std::map<std::string, FBInfo> _friends;
  std::map<std::string, FBGift> _gifts;
  std::map<std::string, Picture> _profilePic;
};

}  // namespace lumora
