#pragma once

#include <memory>
#include <string>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

class WaitForHTTPReq;

// What an inbox entry holds, or what a claim has paid. Also known as `InboxModel::Reward`.
struct InboxReward {
  // From a "reward" object, which names no category.
  static InboxReward From(const Json& reward);
  // From a claim's answer or an inbox entry. Empty for a request that is none or has failed.
  static InboxReward GetReward(const Json& data);
  static InboxReward GetReward(const WaitForHTTPReq& request);
  static InboxReward GetReward(const std::shared_ptr<WaitForHTTPReq>& request);

  bool IsNotEmpty() const { return coins != 0 || gems > 0 || vipPoint > 0 || count > 0; }
  bool IsEmpty() const { return !IsNotEmpty(); }

  std::string Category;
  std::string SubCategory;
  Coins coins = 0;
  int gems = 0;
  int vipPoint = 0;
  bool vipUP = false;  // The claim raised the VIP grade.
  int count = 0;       // Of gifted spins, for one.
  int slotID = 0;      // Where those are played.
  Coins extraBonus = 0;
};

}  // namespace lumora
