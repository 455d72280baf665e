#pragma once

#include <functional>
#include <string>

#include "app/core/popups/lm_popup_manager.h"
#include "app/net/http/wait_for_http_req.h"
#include "app/net/store/payment_data.h"

namespace lumora {

// How a purchase ended. Unless it is a success, the player has been told why.
struct StorePurchase {
  bool IsSuccess() const { return payment.IsSuccess(); }

  PaymentData payment;
  RequestPtr claim;    // None when the store or the server refused the payment.
  InboxReward reward;  // Claimed, and not yet added to the counters.
  bool vipUp = false;
};

struct PurchaseOptions {
  // Says what is wrong with a claimed reward, or nothing. That fails the purchase as `ServerError`.
  std::function<std::string(const InboxReward&)> findFault;
  // Sends the query that follows a good claim, or none. It is waited for behind the spinner. Its
  // failure does not fail the purchase, because the player has paid.
  std::function<RequestPtr(const InboxReward&)> refresh;
  bool reportsCancel = false;
  // For the button of the system alert, which reports all but store errors and pending payments.
  PopupCallback onErrorAlertClosed;
  // For the button of the store's failure popup, and of the pending popup.
  PopupCallback onFailureClosed;
  PopupCallback onPendingClosed;
};

// Buys a product behind the spinner, claims its inbox entry, and reports a failure without waiting
// for the alert. While another purchase runs it ends at once, as cancelled.
Task<StorePurchase> BuyFromStore(ProductInfo product, PurchaseOptions options = {});

// The success alert, which flies the reward to the counters when it has closed.
LMPopupManager::Opening ShowPurchase(const StorePurchase& purchase, PopupCallback onClosed = {});

}  // namespace lumora
