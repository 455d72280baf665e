/*
 * Applies server reports and Facebook data to the signed-in player's fields. Observable fields are
 * changed through `Set`, and level changes go out through an event. Coins exist twice: `DBBalance`
 * is the server's figure, and `SyncCoin` copies it into the shown `Coin`, which can also be
 * changed locally in between.
 */
#include "app/net/user/user.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"
#include "platform/services/facebook.h"

namespace lumora {

using namespace JsonWrapper;

User& User::Me() { return Service<User>(); }

void User::SetMe(std::unique_ptr<User> user) { Provide<User>(std::move(user)); }

std::string User::DeviceUID() const { return Service<Host>().DeviceId(); }

// Before Facebook is initialized everyone is a guest, even with `FBinfo` set. After that, either a
// live login or a stored record is enough not to be one.
bool User::IsGuest() const {
  const Facebook& facebook = Service<Facebook>();
  return !facebook.IsInitialized() || (!facebook.IsLoggedIn() && !FBinfo);
}

void User::SetFBInfo(std::optional<FBInfo> info) {
  FBinfo = info;
  // Passing nothing clears only the record; the id, email, picture and name taken from an earlier
  // one remain.
  if (!info) return;
  FBID = info->uid;
  Email = info->email;
  Picture.Set(info->pic_url);
  UserName = info->name;
}

// False without a Facebook record, and false for a permission that is listed but not granted.
bool User::HasPermission(std::string_view name) const {
  return FBinfo && std::ranges::any_of(FBinfo->permissions, [name](const FBPermission& each) {
           return each.name == name && each.granted();
         });
}

Coins User::AddCoin(Coins amount) {
  Coin.Set(Coin.Get() + amount);
  return Coin.Get();
}

Coins User::SubtractCoin(Coins amount) {
  // Takes at most what is there: with 30 coins, subtracting 50 leaves 0.
  Coin.Set(Coin.Get() - std::min(amount, Coin.Get()));
  return Coin.Get();
}

void User::SyncCoin() {
  if (!DBBalance) return;
  // Raised before the coin changes, so that whoever reacts to the change already sees it. It stays
  // up until `SyncComplete`.
  IsSyncing = true;
  Coin.Set(*DBBalance);
}

void User::UpdateUserInfo(const Json& json) {
  if (json.IsNull()) return;
  UserName = GetString(json, "name");
  AvatarID.Set(GetInt(json, "avatarID"));
  Friends.GiftCount.Set(GetInt(json, "friends"));
  Email = GetString(json, "email");
  Picture.Set(GetString(json, "picture"));
}

void User::UpdateLevelInfo(const Json& json) {
  if (json.IsNull()) return;
  lumora::LevelInfo next(GetInt(json, "level"), GetULong(json, "xp"),
                         static_cast<float>(GetDouble(json, "gauge")), GetULong(json, "maxXP"));
  if (const Json& reward = GetObject(json, "reward"); !reward.IsNull()) {
    next.reward = GetULong(reward, "coins");
    next.inboxID = GetInt(reward, "inboxID");
  }
  // Equality looks at level and experience only, so a report in which just the gauge or the reward
  // differs is dropped here.
  if (next == LevelInfo) return;
  next.isLevelUp = next.Level > LevelInfo.Level;
  // The event comes before the assignment, so listeners can compare the new record with the old
  // one, as when level 4 becomes 5.
  OnUpdateLevel.Raise(next);
  LevelInfo = next;
}

void User::UpdateVIP(const Json& json) {
  if (!HasKey(json, "vipGrade")) return;
  // This constructor sets neutral values, multipliers of 1 and a `couponPer` of 100, which stand
  // when no "bonusInfo" follows.
  lumora::VIPInfo vip(ConvertVIPGrade(GetInt(json, "vipGrade")));
  vip.point = GetInt(json, "vipPoint");
  vip.minPoint = GetInt(json, "maxVIPPoint");
  if (const Json& bonus = GetObject(json, "bonusInfo"); !bonus.IsNull()) {
    const auto multiplier = [&bonus](std::string_view key) {
      return static_cast<float>(GetDouble(bonus, key, 1));
    };
    // The bonus record's own threshold replaces "maxVIPPoint" from the outer object.
    vip.minPoint = GetInt(bonus, "point");
    vip.shopMultiplier = multiplier("shop_multiplier");
    vip.dailyBonus = multiplier("daily_bonus");
    vip.dailySpin = multiplier("daily_spin");
    vip.shopBonus = multiplier("shop_bonus");
    vip.coupon = GetInt(bonus, "coupon");
    vip.couponPer = GetInt(bonus, "coupon_per", vip.couponPer);
  }
  // Set once, when complete, so observers never see a half-filled record.
  VIPInfo.Set(vip);
}

}  // namespace lumora
