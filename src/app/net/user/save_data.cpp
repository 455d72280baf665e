/*
 * Stores login state in the preferences, under the names of the `KEY` enumerators. Plain numbers
 * and strings go straight through the typed getters and setters, while player, social and session
 * ids pass through `GetSecret` and `SetSecret`, which encrypt with the device id. A secret must
 * therefore be written and read under the same device id.
 */
#include "app/net/user/save_data.h"

#include <fmt/format.h>

#include <optional>

#include "app/net/crypto/lm_crypto.h"
#include "app/net/utilities/time_util.h"
#include "framework/text/string_util.h"
#include "platform/base/enum_names.h"
#include "platform/device/host.h"
#include "platform/device/preferences.h"
#include "platform/scene/service.h"

namespace lumora::SaveData {
namespace {

Preferences& Saved() { return Service<Preferences>(); }

// Nothing for a missing key, and nothing when decryption throws a `CryptoError`, so callers handle
// both cases with one fallback.
std::optional<std::string> GetSecret(KEY key) {
  if (!HasKEY(key)) return std::nullopt;
  std::string value = GetString(key);
  try {
    // Decrypts in place: `value` holds the stored text before this call and the plain text after
    // it.
    LMCrypto::PrefsDecrypt(value, GetDeviceUID());
  } catch (const CryptoError&) {
    return std::nullopt;
  }
  return value;
}

// Takes its own copy of the value, because the encryption overwrites it.
void SetSecret(KEY key, std::string value) {
  LMCrypto::PrefsEncrypt(value, GetDeviceUID());
  SetString(key, value);
}

// Reading can write: a missing or unreadable id is replaced on disk by an encrypted `kNoID`, so
// the next call finds a value.
std::string GetPlayerID(KEY key) {
  if (auto id = GetSecret(key)) return *id;
  SetSecret(key, kNoID);
  return kNoID;
}

}  // namespace

int LastLoginTime() { return GetInt(KEY::LAST_LOGIN); }
void SetLastLoginTime(int time) { SetInt(KEY::LAST_LOGIN, time); }
void Logined(bool /*isSNSLogin*/) { SetLastLoginTime(static_cast<int>(TimeUtil::CurrentSecond())); }

bool IsSNSLogin() { return GetInt(KEY::SNSLOGIN) == 1; }
void SetIsSNSLogin(bool isSNSLogin) { SetInt(KEY::SNSLOGIN, isSNSLogin ? 1 : 0); }
// Saved as a number, so reordering the `SNSType` enumerators would change the meaning of saved
// values. The fallback is `None`, whatever its number.
SNSType SNS_Type() { return SNSType{GetInt(KEY::SNS_TYPE, static_cast<int>(SNSType::None))}; }
void SetSNS_Type(SNSType type) { SetInt(KEY::SNS_TYPE, static_cast<int>(type)); }
int TransitionUser() { return GetInt(KEY::TRANSITION_USER); }
void SetTransitionUser(int flag) { SetInt(KEY::TRANSITION_USER, flag); }
int ImageCacheVersion() { return GetInt(KEY::IMAGE_CACHE_VERSION); }
void SetImageCacheVersion(int version) { SetInt(KEY::IMAGE_CACHE_VERSION, version); }

std::string EncryptGuestID() { return GetPlayerID(KEY::ENCRYPT_GUEST_ID); }
std::string EncryptUserID() { return GetPlayerID(KEY::ENCRYPT_USER_ID); }
// Unlike the two above, this and the next three getters leave the preferences untouched when there
// is nothing to read.
std::string EncryptFBID() { return GetSecret(KEY::ENCRYPT_FB_ID).value_or(""); }
std::string EncryptSNSID() { return GetSecret(KEY::ENCRYPT_SNS_ID).value_or(""); }
std::string GUEST_SESS_ID() { return GetSecret(KEY::GUEST_SESS_ID).value_or(""); }
std::string FB_SESS_ID() { return GetSecret(KEY::FB_SESS_ID).value_or(""); }

void SetEncryptGuestID(std::string id) { SetSecret(KEY::ENCRYPT_GUEST_ID, std::move(id)); }
void SetEncryptUserID(std::string id) { SetSecret(KEY::ENCRYPT_USER_ID, std::move(id)); }
void SetEncryptFBID(std::string id) { SetSecret(KEY::ENCRYPT_FB_ID, std::move(id)); }
void SetEncryptSNSID(std::string id) { SetSecret(KEY::ENCRYPT_SNS_ID, std::move(id)); }
void SetGUEST_SESS_ID(std::string id) { SetSecret(KEY::GUEST_SESS_ID, std::move(id)); }
void SetFB_SESS_ID(std::string id) { SetSecret(KEY::FB_SESS_ID, std::move(id)); }

std::string GetDeviceUID() { return Service<Host>().DeviceId(); }

// The saved text is the day, a "|" and the count. With 7 saved under today's prefix the result is
// 7; tomorrow the prefix no longer matches and the count starts again at 0, without a reset.
int GetDailyPredefineCount() {
  const std::string saved = GetString(KEY::PREDEFINE_COUNT);
  const std::string today = TimeUtil::Today() + "|";
  return saved.starts_with(today) ? StringUtil::ParseInt(saved.substr(today.size())) : 0;
}

void AddDailyPredefineCount() {
  // Writes the day anew with each count, so the first call of a day replaces the old day's entry
  // with 1. The 64-bit 1 widens the sum, which keeps the addition from overflowing an int.
  SetString(KEY::PREDEFINE_COUNT,
            fmt::format("{}|{}", TimeUtil::Today(), GetDailyPredefineCount() + int64_t{1}));
}

// The enumerator's name is the stored key: renaming one orphans its saved value, while renumbering
// does no harm.
std::string_view GetPlatformKey(KEY key) { return EnumName(key); }

int GetInt(KEY key, int fallback) {
  return static_cast<int>(Saved().GetInt(GetPlatformKey(key), fallback));
}

std::string GetString(KEY key, std::string_view fallback) {
  return Saved().GetString(GetPlatformKey(key), fallback);
}

void SetInt(KEY key, int value) { Saved().SetInt(GetPlatformKey(key), value); }
void SetString(KEY key, std::string_view value) { Saved().SetString(GetPlatformKey(key), value); }
bool HasKEY(KEY key) { return Saved().Has(GetPlatformKey(key)); }
void DeleteKey(KEY key) { Saved().Remove(GetPlatformKey(key)); }

// The guest and user ids, the session ids and `SNS_TYPE` stay saved.
void DeleteLoginData() {
  for (KEY key : {KEY::LAST_LOGIN, KEY::SNSLOGIN, KEY::ENCRYPT_FB_ID, KEY::ENCRYPT_SNS_ID}) {
    DeleteKey(key);
  }
}

void DeleteAll() { Saved().Clear(); }

}  // namespace lumora::SaveData
