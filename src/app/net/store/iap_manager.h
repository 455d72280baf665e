#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/net/facebook/fb_pay_response.h"
#include "app/net/http/wait_for_http_req.h"
#include "app/net/store/payment_data.h"
#include "platform/scene/component.h"
#include "platform/services/store.h"

namespace lumora {

// Buys from the store, one product at a time, and has the server check the receipt.
//
// A receipt is saved before the store consumes the purchase. It is forgotten once the server has
// given a verdict, and until then `Init` sends it again after each login.
class IAPManager : public Component, public StoreListener {
 public:
  using FailType = PaymentFailType;
  using IAMPListener = Callback<const PaymentData&>;

  static constexpr const char* PAY_STATUS_COMPLETE = "completed";
  static constexpr const char* PAY_STATUS_FAIL = "failed";
  static constexpr const char* PAY_STATUS_INITIATED = "initiated";
  static constexpr int kNoCoupon = -1;

  // Call it after each login. Without a list of products the store is left uninitialised.
  void Init(int storeID, std::string webPath, std::optional<std::vector<std::string>> productIds);
  // Calls `listener` once, unless a purchase is running: then nothing happens at all.
  void Purchase(const ProductInfo& product, IAMPListener listener, int couponID = kNoCoupon);
  bool IsInitialized() const;
  bool IsPurchasing() const { return m_isPurchasing; }

  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason) override;
  PurchaseProcessing ProcessPurchase(const std::string& receipt) override;
  void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) override;

  ProductInfo LatestProduct;
  std::vector<std::string> _productIds;

 protected:
  // The server's check of the running purchase. By its end it has set the `Status` and `InboxID`
  // of `_latestPaymentData`, or has called `PurchaseFail`: with `Cancel`, which shows no alert,
  // when its request was abandoned (see `UntilDoneOrAbandoned`).
  virtual Routine ValidateReceiptToServer(std::string receipt) = 0;
  virtual Routine ValidateReceiptToServer(FBPayResponse response) = 0;
  // Only sends a receipt, for one that was saved. Its reward then waits in the inbox.
  virtual RequestPtr SendReceipt(const std::string& receipt) = 0;
  virtual void NoticeFBLogin() {}

  void PurchaseFail(FailType type, std::string message);

  int _storeID = 0;
  std::string _webPath;
  std::string _productUrl = "pay/facebook/product2.php?productID=";
  PaymentData _latestPaymentData;
  std::string _requestID;
  int _couponID = 0;
  std::string _offerPos;

 private:
  Routine RunPurchase();
  Routine WaitForInitialization();
  Routine BuyFromStore();
  void CompletePurchase();
  Routine ResendSavedReceipts();

  bool _tryingInitialize = false;
  bool _tryingPurchaseComplete = false;
  FailType _mobileFailType = FailType::None;
  std::string _mobileErrorMessage;
  std::string _mobileReceipt;
  IAMPListener _cb;
  bool m_isPurchasing = false;
  RoutineHandle m_resending;
};

}  // namespace lumora
