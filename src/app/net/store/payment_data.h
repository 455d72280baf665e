#pragma once

#include <string>

#include "app/net/store/product_info.h"
#include "platform/base/json.h"

namespace lumora {

// Also known as `IAPManager::FailType`.
enum class PaymentFailType { None, PlatformError, Pending, ServerError, Cancel, ClientError };

// The outcome of one purchase.
struct PaymentData {
  bool IsError() const { return FailType != PaymentFailType::None; }
  bool IsSuccess() const { return !IsError(); }
  std::string ToString() const {
    return "[PaymentData] Status: " + Status + ", InboxID: " + std::to_string(InboxID);
  }

  std::string Status;  // As the server gave it.
  int InboxID = 0;     // Where the reward waits.
  lumora::ProductInfo ProductInfo;
  Json RawData;
  PaymentFailType FailType = PaymentFailType::None;
  std::string ErrorMessage;
};

}  // namespace lumora
