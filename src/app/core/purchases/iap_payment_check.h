#pragma once

#include "app/net/store/iap_manager.h"

namespace lumora {

// What every screen buys through. It has the game server judge the store's receipt; the buyer then
// claims the inbox entry that the verdict names.
class IAPPaymentCheck final : public IAPManager {
 public:
  // A fault while there is no root.
  static IAPPaymentCheck& Instance();

  void NoticeFBLogin() override;

 private:
  void OnCreate() override;

  Routine ValidateReceiptToServer(std::string receipt) override;
  Routine ValidateReceiptToServer(FBPayResponse response) override;
  RequestPtr SendReceipt(const std::string& receipt) override;
  Routine CheckPayment(RequestPtr request);
  void ReadVerdict(const Json& data);
};

}  // namespace lumora
