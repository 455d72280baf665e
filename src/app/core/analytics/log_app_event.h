#pragma once

#include <string_view>

#include "framework/singletons/scene_object_singleton.h"
#include "platform/base/coins.h"

namespace lumora {

// The front of the analytics. Only the advertising id is reported; the other methods mark the
// places at which an analytics service would be told.
class LogAppEvent final : public SceneObjectSingleton<LogAppEvent> {
 public:
  struct Purchase {
    std::string_view contentId;
    std::string_view contentType;
    int numItems = 1;
    bool paymentInfoAvailable = true;
    std::string_view currency = "USD";
    double totalPrice = 0;
    Coins totalCoin = 0;
  };

  void SendAdvertisingID();

  void SetCustomUserId(std::string_view /*userID*/) {}
  void SetCurrentScreen(std::string_view /*screenName*/, std::string_view /*className*/) {}
  void AppOpenEvent() {}
  void FBCompletedRegistrationEvent(std::string_view /*userid*/, std::string_view /*fbid*/,
                                    int /*platform*/) {}
  void FBInitiatedCheckoutEvent(const Purchase& /*purchase*/) {}
  void PurchasedProductEvent(const Purchase& /*purchase*/, std::string_view /*tid*/,
                             int /*platform*/) {}

 private:
  friend SceneObjectSingleton;
  LogAppEvent() = default;
};

}  // namespace lumora
