/*
 * Turns prices and rewards into display text; parts without an amount are left out, so joining
 * them leaves no stray separators.
 */
#include "account/common/reward_text.h"

#include <fmt/format.h>

#include "app/core/text/emoji_font_util.h"

namespace lumora {

std::string PriceText(double amount) {
  std::string text = fmt::format("{:.2f}", amount);
  // "2.50" becomes "2.5", and "10.00" becomes "10." and then "10". The point shields the zeros of
  // the whole number.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::vector<std::string> RewardParts(const InboxReward& reward) {
  std::vector<std::string> parts;
  if (reward.coins != 0) parts.push_back(EmojiFontUtil::GetCoins(reward.coins));
  if (reward.extraBonus != 0) parts.push_back(EmojiFontUtil::GetExtraBonus(reward.extraBonus));
  if (reward.gems > 0) parts.push_back(EmojiFontUtil::GetGem(reward.gems));
  if (reward.vipPoint > 0) parts.push_back(EmojiFontUtil::GetVIP(reward.vipPoint));
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts, std::string_view separator) {
  return fmt::format("{}", fmt::join(parts, separator));
}

}  // namespace lumora
