#pragma once

#include <string>
#include <string_view>

#include "app/net/social/sns_type.h"

// What the login keeps between runs. Ids are encrypted for this device; one that cannot be read
// counts as absent.
namespace lumora::SaveData {

// A value's name is its key in the preferences.
enum class KEY {
  LAST_LOGIN = 1,
  SNSLOGIN,
  FCMTOKEN,
  ENCRYPT_GUEST_ID,
  ENCRYPT_FB_ID,
  PREDEFINE_COUNT,
  IMAGE_CACHE_VERSION,
  GUEST_SESS_ID,
  FB_SESS_ID,
  SNS_TYPE,
  ENCRYPT_SNS_ID,
  TRANSITION_USER,
  ENCRYPT_USER_ID,
};

// The guest id or user id of a player whom the server has not named yet.
inline constexpr const char* kNoID = "0";

int LastLoginTime();  // Unix seconds.
void SetLastLoginTime(int time);
// Notes the time.
void Logined(bool isSNSLogin);
inline void Logout() {}

bool IsSNSLogin();
void SetIsSNSLogin(bool isSNSLogin);
SNSType SNS_Type();
void SetSNS_Type(SNSType type);
int TransitionUser();
void SetTransitionUser(int flag);
int ImageCacheVersion();
void SetImageCacheVersion(int version);

// When absent, these two are saved as `kNoID`. The other four are empty then.
std::string EncryptGuestID();
std::string EncryptUserID();
std::string EncryptFBID();
std::string EncryptSNSID();
std::string GUEST_SESS_ID();
std::string FB_SESS_ID();
void SetEncryptGuestID(std::string id);
void SetEncryptUserID(std::string id);
void SetEncryptFBID(std::string id);
void SetEncryptSNSID(std::string id);
void SetGUEST_SESS_ID(std::string id);
void SetFB_SESS_ID(std::string id);

std::string GetDeviceUID();

// Predefined spins of the local day.
int GetDailyPredefineCount();
void AddDailyPredefineCount();

std::string_view GetPlatformKey(KEY key);
int GetInt(KEY key, int fallback = 0);
void SetInt(KEY key, int value);
std::string GetString(KEY key, std::string_view fallback = {});
void SetString(KEY key, std::string_view value);
bool HasKEY(KEY key);
void DeleteKey(KEY key);

// Forgets the last login and the social ids.
void DeleteLoginData();
// Every preference of the application, not only these.
void DeleteAll();

}  // namespace lumora::SaveData
