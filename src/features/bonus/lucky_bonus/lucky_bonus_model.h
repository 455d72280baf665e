#pragma once

#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

struct LuckyBonusModel {
  // From a query or a claim. The lists, the inbox entry and the price stay where it has none.
  void Read(const Json& answer);

  bool claimable = false;  // A free spin is ready.
  int chance = 0;          // Free spins.
  int remainSeconds = 0;
  int paygem = 999999;          // Out of reach until the server names the price.
  std::vector<Coins> coinList;  // The paytable.

  // Of the last claim.
  Coins coin = 0;
  std::vector<int> symbol;
  int inboxID = 0;
  int usergem = 0;
};

}  // namespace lumora
