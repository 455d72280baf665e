/*
 * Shows the native rating dialog on behalf of a popup and closes that popup once the dialog
 * reports its result. A stored preference carries a rating or refusal over to later runs, where
 * `Ready` then stops early.
 */
#include "app/core/popups/rate_us_popup.h"

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/user/lm2_user.h"
#include "platform/device/preferences.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {
constexpr int kNeverAskAgain = 1;
constexpr float kReviewPromptSeconds = 2;
}  // namespace

LUMORA_COMPONENT(RateUsPopup);

Routine RateUsPopup::Ready() {
  if (Service<Preferences>().GetInt(APP_RATE_US, 0) == kNeverAskAgain) co_return;
  LM2User::Me().SetRateUSLevelData();
  // Subscribed before the dialog is created, so that its answer finds a listener.
  NativeRateUsPopup::onRateUSPopupComplete().Subscribe(this, &RateUsPopup::OnRateUSPopupComplete);
  _popup = NativeRateUsPopup::Create();
  _popup->Init("Like this game?", "Please rate to support future updates!", "Rate app", "Later",
               "No, thanks");
  _isReady = true;
}

void RateUsPopup::OnRateUSPopupComplete(MessageState state) {
  // Other states leave the preference alone, so the question can come up again.
  if (state == MessageState::DECLINED || state == MessageState::RATED)
    Service<Preferences>().SetInt(APP_RATE_US, kNeverAskAgain);
  if (state == MessageState::RATED) Lumora::GotoStore();
  Close();
}

void RateUsPopup::Clear() {
  // The event is static and does not belong to this popup, so the subscription has to be dropped
  // here.
  NativeRateUsPopup::onRateUSPopupComplete().Unsubscribe(this);
  CustomPopup::Clear();
}

Routine RateUsPopup::ShowAppleStoreReview() {
  Lumora::Instance().Popup->OpenLoading();
  co_await Seconds(kReviewPromptSeconds);
  Lumora::Instance().Popup->CloseLoading();
  Close();
}

}  // namespace lumora
