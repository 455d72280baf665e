#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/net/facebook/fb_info.h"
#include "app/net/social/sns_type.h"
#include "app/net/user/friends.h"
#include "app/net/user/level_info.h"
#include "app/net/user/vip_info.h"
#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

// The signed-in player. Logging in and out changes its fields, never the object.
class User : public Object {
 public:
  // A plain `User` unless the application has set its own.
  static User& Me();
  static void SetMe(std::unique_ptr<User> user);
  static bool IsMe(const User& user) { return IsMe(user.UserID); }
  static bool IsMe(std::string_view userID) { return Me().UserID == userID; }

  virtual std::string GuestID() const { return {}; }
  // The seed of the envelope's keys.
  virtual std::string DeviceUID() const;
  virtual bool IsFBLogin() const { return false; }
  virtual bool IsSNSLogin() const { return false; }
  virtual void UpdateUserSetting(const Json& /*json*/) {}

  // As far as Facebook is concerned.
  bool IsGuest() const;
  void SetFBInfo(std::optional<FBInfo> info);
  bool HasPermission(std::string_view name) const;

  // Both return the new balance, which never goes below zero.
  Coins AddCoin(Coins amount);
  Coins SubtractCoin(Coins amount);
  // Shows `DBBalance`, when there is one.
  void SyncCoin();
  void SyncComplete() { IsSyncing = false; }

  // These do nothing for null.
  void UpdateUserInfo(const Json& json);
  void UpdateLevelInfo(const Json& json);
  void UpdateVIP(const Json& json);
  static VIPGrade ConvertVIPGrade(int value) { return VIPGrade{value}; }

  // Raised while `LevelInfo` still holds the old record.
  Event<const lumora::LevelInfo&> OnUpdateLevel;
  lumora::LevelInfo LevelInfo;

  std::string UserID;
  std::string FBID;
  std::string SNSID;
  lumora::SNSType SNSType{};
  std::string SessID;  // The server's own; requests carry the cipher's.
  std::string UserName;
  bool NRU = false;
  std::string Locale;
  bool IsLogin = false;
  std::string Email;
  std::optional<FBInfo> FBinfo;
  lumora::Friends Friends;

  std::optional<Coins> DBBalance;  // As the server last reported it.
  Observable<Coins> Coin;          // As it is shown.
  Observable<int> Gem;
  Observable<int> AvatarID;
  Observable<std::string> Picture;  // A URL.
  Observable<lumora::VIPInfo> VIPInfo;

  bool EnableSFX = false;
  bool EnableBGM = false;
  bool EnablePushNoti = false;
  bool EnableBroadCast = false;
  bool EnableStampNoti = false;
  std::string PushID;

  int RateUsLevel = 0;
  int RateUsCloseCount = 0;
  int RateUsBigWinCount = 0;
  int RateUsBigWinMultiple = 0;
  bool IsSyncing = false;
};

}  // namespace lumora
