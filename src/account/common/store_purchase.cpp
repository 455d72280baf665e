/*
 * Takes a purchase through payment, claim and report. `BuyFromStore` waits for the store's answer
 * and hands a good payment to `ClaimPayment`, which fetches the reward. A failure on the way is
 * written into the payment's `FailType`, and `ReportFailure` picks the popup by it. Adding the
 * reward to the counters is left to the caller, for instance through `ShowPurchase`.
 */
#include "account/common/store_purchase.h"

#include "account/common/inbox_claim.h"
#include "app/core/lumora.h"
#include "app/core/purchases/iap_payment_check.h"
#include "framework/json/json_wrapper.h"
#include "platform/routines/signal.h"

namespace lumora {
namespace {

void FailAsServerError(PaymentData& payment, std::string message) {
  payment.FailType = PaymentFailType::ServerError;
  payment.ErrorMessage = std::move(message);
}

Task<StorePurchase> ClaimPayment(PaymentData payment, PurchaseOptions options) {
  const InboxClaim claim = co_await ClaimInboxEntry(payment.InboxID);
  // Starts from the successful payment; the branches below may still turn it into a failure.
  StorePurchase purchase{.payment = payment,
                         .claim = claim.request,
                         .reward = claim.reward,
                         .vipUp = JsonWrapper::GetBoolean(claim.request->Data, "vipUP")};
  // The order matters: `findFault` sees only a reward that was claimed, and `refresh` runs only
  // when no fault was found.
  if (!claim.IsSuccess()) {
    FailAsServerError(purchase.payment, claim.request->ErrorMessage());
  } else if (auto fault = options.findFault ? options.findFault(claim.reward) : "";
             !fault.empty()) {
    FailAsServerError(purchase.payment, std::move(fault));
  } else if (options.refresh) {
    co_await options.refresh(claim.reward);
  }
  co_return purchase;
}

void ReportFailure(const PaymentData& payment, const PurchaseOptions& options) {
  LMPopupManager& popups = *Lumora::Instance().Popup;
  const std::string type(EnumName(payment.FailType));
  if (payment.FailType == PaymentFailType::PlatformError) {
    popups.OpenPaymentFailurePopup(payment.ErrorMessage, type, options.onFailureClosed);
  } else if (payment.FailType == PaymentFailType::Pending) {
    // A cancel matches no branch unless `reportsCancel` is set, so it normally passes in silence.
    popups.OpenPaymentPendingPopup(payment.ErrorMessage, type, options.onPendingClosed);
  } else if (payment.FailType != PaymentFailType::Cancel || options.reportsCancel) {
    popups.OpenSystemAlert(payment.ErrorMessage, "ok", type, options.onErrorAlertClosed);
  }
}

}  // namespace

Task<StorePurchase> BuyFromStore(ProductInfo product, PurchaseOptions options) {
  IAPManager& store = IAPPaymentCheck::Instance();
  if (store.IsPurchasing()) {
    // Returns ahead of `ReportFailure`, so this cancel shows no alert even with `reportsCancel`.
    co_return StorePurchase{
        .payment = {.ProductInfo = product, .FailType = PaymentFailType::Cancel}};
  }

  Spinner spinner;
  // Turns the store's callback into something the routine can wait on.
  const Reply<PaymentData> payment;
  store.Purchase(product, payment.Setter<const PaymentData&>(), IAPManager::kNoCoupon);
  co_await payment;

  StorePurchase purchase{.payment = payment.Get()};
  // The claim's result replaces the payment's, so a paid purchase can come back as `ServerError`;
  // hence the second test below.
  if (purchase.IsSuccess()) purchase = co_await ClaimPayment(purchase.payment, options);
  // One spinner covers payment, claim and refresh, and goes before an alert opens.
  spinner.Close();
  if (!purchase.IsSuccess()) ReportFailure(purchase.payment, options);
  co_return purchase;
}

LMPopupManager::Opening ShowPurchase(const StorePurchase& purchase, PopupCallback onClosed) {
  return Lumora::Instance().Popup->OpenPaymentSuccessPopup(purchase.payment.ProductInfo,
                                                           purchase.reward, std::move(onClosed));
}

}  // namespace lumora
