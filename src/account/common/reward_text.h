#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/model/inbox_reward.h"

namespace lumora {

// A price without its sign, to the cent and without trailing zeros: "4.99", "2.5", "10".
std::string PriceText(double amount);

// The coins, extra bonus, gems and VIP points that a reward has, each as rich text with its icon.
std::vector<std::string> RewardParts(const InboxReward& reward);
std::string JoinParts(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace lumora
