#pragma once

#include "app/framework/popups/custom_popup.h"
#include "app/net/mobile/native_popups.h"

namespace lumora {

// Asks for a rating in the device's own dialog, and never again after a rating or a refusal.
class RateUsPopup final : public CustomPopup {
 public:
  static constexpr const char* APP_RATE_US = "APP_RATE_US";

  // For a store that shows its review prompt by itself.
  Routine ShowAppleStoreReview();

 private:
  Routine Ready() override;
  void Clear() override;
  void OnRateUSPopupComplete(MessageState state);

  Ref<NativeRateUsPopup> _popup;
};

}  // namespace lumora
