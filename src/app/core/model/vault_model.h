#pragma once

#include <optional>

#include "app/net/store/product_info.h"
#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

struct VaultInfo {
  bool isLocked = false;
  int requiredLevel = 0;
  Coins coin = 0;
  Coins maxCoin = 0;
  bool isMax = false;       // As the server says.
  ProductInfo productInfo;  // The buy-out.
};

// A coin bank that spins fill, and that the player buys out.
class VaultModel {
 public:
  void UpdateLoginVault(const Json& vault);
  // From a spin or a query. Does nothing before the login has brought a vault.
  void UpdateVault(const Json& vault);
  void PaymentCompleted() { IsMaxOutNow = IsCompleted = false; }

  bool IsMaxOutNow = false;  // It has just become full: offer the buy-out.
  bool IsCompleted = false;  // It was full at login.
  std::optional<lumora::VaultInfo> VaultInfo;
};

}  // namespace lumora
