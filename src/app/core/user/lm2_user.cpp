/*
 * Answers questions about the player from the saved ids, the server's settings and the device's
 * preferences. The rating prompt takes three steps: `IsRateUsLevel` and `IsCheckedRateUsLevel`
 * decide, and `SetRateUSLevelData` records that the level is dealt with.
 */
#include "app/core/user/lm2_user.h"

#include "app/net/http/my_http.h"
#include "app/net/user/save_data.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "platform/device/preferences.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr int kRateUsLevels[] = {5, 10, 50, 100};

// An id counts as missing both when it is empty and when it is the `kNoID` mark.
bool IsID(const std::string& id) { return !id.empty() && id != SaveData::kNoID; }

}  // namespace

LM2User& LM2User::Me() { return *Ref<User>(User::Me()).As<LM2User>(); }

std::string LM2User::GuestID() const { return SaveData::EncryptGuestID(); }
bool LM2User::IsFBLogin() const { return IsID(SaveData::EncryptFBID()); }
bool LM2User::IsSNSLogin() const { return IsID(SaveData::EncryptSNSID()); }

void LM2User::UpdateUserSetting(const Json& json) {
  // The player may have changed a switch again while the echo of the last change was on its way.
  if (JsonWrapper::GetString(json, MyHTTP::ACTION) == MyHTTP::ACTION_MODIFY) return;
  EnableSFX = JsonWrapper::GetBoolean(json, "soundFX", true);
  EnableBGM = JsonWrapper::GetBoolean(json, "music", true);
  EnablePushNoti = JsonWrapper::GetBoolean(json, "push", true);
  EnableBroadCast = JsonWrapper::GetBoolean(json, "broadcast", true);
  EnableStampNoti = JsonWrapper::GetBoolean(json, "stamp", true);
  // Switches have no steps between: the volume is either 0 or 1.
  SoundManager::Instance().SetBgmVolume(EnableBGM ? 1 : 0);
  SoundManager::Instance().SetFxVolume(EnableSFX ? 1 : 0);
}

bool LM2User::IsRateUsLevel() const {
  // Only an exact match counts: level 10 qualifies, level 11 does not.
  return std::count(std::begin(kRateUsLevels), std::end(kRateUsLevels), LevelInfo.Level) > 0;
}

bool LM2User::IsCheckedRateUsLevel() const {
  // Only the last recorded level is stored. With 5 stored, a player at level 10 has not been
  // checked yet.
  return Service<Preferences>().GetInt(APP_RATE_US_LEVEL, 0) == LevelInfo.Level;
}

void LM2User::SetRateUSLevelData() {
  Service<Preferences>().SetInt(APP_RATE_US_LEVEL, LevelInfo.Level);
}

}  // namespace lumora
