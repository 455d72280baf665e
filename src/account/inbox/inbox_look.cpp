#include "account/inbox/inbox_look.h"

#include "account/common/reward_text.h"
#include "app/core/text/emoji_font_util.h"
#include "app/net/utilities/time_util.h"

namespace lumora {

InboxLook InboxLook::Of(const InboxItemInfo& entry) {
  using enum IconInbox::IconType;
  using enum Background;
  static constexpr std::pair<std::string_view, InboxLook> kByCategory[] = {
      {InboxModel::CAT_FB, {Facebook, Blue}},
      {InboxModel::CAT_LUCKYSPIN, {LuckySpin, Purple}},
      {InboxModel::CAT_LUCKYBALL, {LuckyBall, Purple}},
      {InboxModel::CAT_LUCKYMACHINE, {LuckyMachine, Purple}},
      {InboxModel::CAT_LUCKYBOX, {LuckyBox, Purple}},
      {InboxModel::CAT_DAILYSPIN, {DailySpin, Purple}},
      {InboxModel::CAT_WELCOMEBACK, {VIP, Yellow}},
      {InboxModel::CAT_VIPREWARD, {VIP, Yellow}},
      {InboxModel::CAT_VIPWHEEL, {VIP, Yellow}},
  };

  if (entry.SubCategory == InboxModel::SCAT_REPLY) return {Letter, Red};
  if (entry.SubCategory == InboxModel::SCAT_FBCONNECT) return {Facebook, Blue};
  for (const auto& [category, look] : kByCategory) {
    if (entry.Category == category) return look;
  }

  InboxLook look =
      entry.SubCategory == InboxModel::SCAT_PAY ? InboxLook{Purchase, Purple} : InboxLook{};
  if (entry.Category == InboxModel::CAT_COINS) look.icon = Gift;
  if (entry.Category == InboxModel::CAT_TTL) {
    look.icon = entry.SubCategory == InboxModel::SCAT_CLAIM ? Gift : Letter;
  }
  return look;
}

std::string InboxSummary(const InboxItemInfo& entry) {
  InboxReward listed = entry.Reward;
  listed.extraBonus = 0;
  std::vector<std::string> parts = RewardParts(listed);
  if (entry.RemainSeconds > 0) {
    parts.push_back(
        TimeUtil::GetRemainTimeDHM(entry.RemainSeconds, "The bonus will expire soon !!"));
  }
  return JoinParts(parts, EmojiFontUtil::GetSeparater());
}

}  // namespace lumora
