/*
 * Sends a store receipt, or the signed request of a Facebook payment, to the game server and reads
 * its verdict. Both forms of `ValidateReceiptToServer` end in `CheckPayment`, which waits for the
 * reply, sorts out failed requests and gives the rest to `ReadVerdict`. The product bought is not
 * passed along but read from `LatestProduct`.
 */
#include "app/core/purchases/iap_payment_check.h"

#include "app/core/analytics/log_app_event.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "framework/singletons/instance_slot.h"

namespace lumora {

IAPPaymentCheck& IAPPaymentCheck::Instance() { return *InstanceSlot<IAPPaymentCheck>(); }

void IAPPaymentCheck::OnCreate() { InstanceSlot<IAPPaymentCheck>() = this; }

void IAPPaymentCheck::NoticeFBLogin() { Lumora::Instance().Popup->OpenFBConnect(); }

RequestPtr IAPPaymentCheck::SendReceipt(const std::string& receipt) {
  return LMHTTP::Instance().RequestPayServer(receipt);
}

Routine IAPPaymentCheck::ValidateReceiptToServer(std::string receipt) {
  return CheckPayment(SendReceipt(receipt));
}

Routine IAPPaymentCheck::ValidateReceiptToServer(FBPayResponse response) {
  return CheckPayment(LMHTTP::Instance().RequestPayServer(LatestProduct.productid,
                                                          response.response.signed_request));
}

Routine IAPPaymentCheck::CheckPayment(RequestPtr request) {
  co_await UntilDoneOrAbandoned(request);
  // The order matters: `Data` is looked at only once the request is known to be neither abandoned
  // nor in error. An abandoned request counts as `Cancel`, the other two cases as `ServerError`.
  if (request->IsAbandoned()) co_return PurchaseFail(FailType::Cancel, "Abandoned");
  if (request->IsError()) co_return PurchaseFail(FailType::ServerError, request->ErrorMessage());
  if (!request->Data.IsObject()) co_return PurchaseFail(FailType::ServerError, "data null");

  ReadVerdict(request->Data);
  LogAppEvent::Instance().PurchasedProductEvent({.contentId = LatestProduct.productid,
                                                 .contentType = LatestProduct.category,
                                                 .totalPrice = LatestProduct.amount,
                                                 .totalCoin = LatestProduct.coin},
                                                _requestID, _storeID);
}

void IAPPaymentCheck::ReadVerdict(const Json& data) {
  // Status and inbox id are stored before the verdict is judged, so they are already in place when
  // `PurchaseFail` runs.
  const std::string& status = _latestPaymentData.Status = JsonWrapper::GetString(data, "status");
  const int inboxID = _latestPaymentData.InboxID = JsonWrapper::GetInt(data, "inboxID");
  if (status == PAY_STATUS_INITIATED) {
    PurchaseFail(FailType::Pending, "Payment Pending");
  } else if (status == PAY_STATUS_FAIL || (status != PAY_STATUS_COMPLETE && inboxID <= 0)) {
    PurchaseFail(FailType::ServerError, "Payment Fail");
  }
}

}  // namespace lumora
