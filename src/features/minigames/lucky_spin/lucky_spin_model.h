#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

// The stake.
enum class LuckySpinType { Gem1000, Gem3000, Gem5000 };
inline constexpr int kLuckySpinStakes = 3;

struct LuckySpinInfo {
  int gem = 0;
  int pay = 0;  // The price of the product that stands in for the gems.
  std::string productid;
};

struct LuckySpinModel {
  void ReadQuery(const Json& answer);
  void ReadClaim(const Json& answer);

  Coins coin = 0;           // The last win.
  std::vector<int> symbol;  // One for each reel.
  int inboxID = 0;
  int usergem = 0;
  std::map<LuckySpinType, std::vector<Coins>> paytableInfo;
  std::vector<LuckySpinInfo> infoList;  // By stake.
};

}  // namespace lumora
