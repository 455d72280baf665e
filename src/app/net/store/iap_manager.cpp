/*
 * Runs one purchase at a time as a routine: it waits for the store, starts the purchase, waits for
 * `ProcessPurchase` or `OnPurchaseFailed` to set `_tryingPurchaseComplete`, and then has the
 * server check the receipt. The outcome is gathered in `_latestPaymentData`, which
 * `CompletePurchase` hands to the listener. Apart from this, `Init` starts a routine that sends
 * saved receipts again. Both remove a receipt only after a verdict, so an interrupted check is
 * repeated later.
 */
#include "app/net/store/iap_manager.h"

#include <fmt/format.h>

#include "app/framework/settings/vesk_lib_info.h"
#include "app/net/crypto/lm_crypto.h"
#include "app/net/store/saved_receipts.h"
#include "app/net/user/user.h"
#include "app/net/utilities/time_util.h"
#include "framework/json/json_wrapper.h"
#include "platform/base/enum_names.h"
#include "platform/scene/random.h"
#include "platform/scene/service.h"
#include "platform/services/try_start.h"

namespace lumora {
namespace {

constexpr float kInitializationWaitSeconds = 10;

// One id is registered for all three stores, so the same id serves for the lookup and the purchase
// in each.
StoreProduct Registration(const std::string& id) {
  return {.id = id, .idsByStore = {{"GooglePlay", id}, {"AppleAppStore", id}, {"AmazonApps", id}}};
}

// Whether the server has either paid a receipt out or turned it down for good.
bool IsVerdict(std::string_view status, int inboxID) {
  // "initiated" is still open whatever the inbox says: with inbox 7 it is no verdict, while an
  // empty status with inbox 7 is one.
  if (status == IAPManager::PAY_STATUS_INITIATED) return false;
  return status == IAPManager::PAY_STATUS_COMPLETE || status == IAPManager::PAY_STATUS_FAIL ||
         inboxID > 0;
}

}  // namespace

void IAPManager::Init(int storeID, std::string webPath,
                      std::optional<std::vector<std::string>> productIds) {
  _storeID = storeID;
  _webPath = std::move(webPath);
  _productUrl = VeskLibInfo::Instance()->Facebook_ProductURL;
  _productIds = productIds.value_or(std::vector<std::string>());

  // Without this, a second `Init` would leave two routines sending the same receipts.
  m_resending.Stop();
  m_resending = StartRoutine(ResendSavedReceipts());

  // Receipts are resent even without a product list, because that routine is started above this
  // return.
  if (!productIds || IsInitialized() || _tryingInitialize) return;
  std::vector<StoreProduct> products;
  for (const std::string& id : _productIds) products.push_back(Registration(id));
  // When the start fails the flag stays false, so a purchase does not wait for it and a later
  // `Init` can try again.
  _tryingInitialize = TryStart([&] { Service<Store>().Initialize(this, std::move(products)); });
}

bool IAPManager::IsInitialized() const { return Service<Store>().IsInitialized(); }

void IAPManager::OnInitialized() { _tryingInitialize = false; }

void IAPManager::OnInitializeFailed(const std::string& /*reason*/) { _tryingInitialize = false; }

void IAPManager::Purchase(const ProductInfo& product, IAMPListener listener, int couponID) {
  // Checked before anything is written, since the lines below would replace the product and
  // listener of the running purchase.
  if (m_isPurchasing) return;
  LatestProduct = product;
  _latestPaymentData = {.ProductInfo = product};
  _cb = std::move(listener);
  _couponID = couponID;
  _offerPos = product.offerPos;
  // The random part keeps the ids of two purchases apart even for the same user, product and
  // second.
  _requestID =
      LMCrypto::MD5(fmt::format("{}_{}_{}_{}_{}", _storeID, User::Me().UserID, product.productid,
                                TimeUtil::CurrentSecond(), Random::Guid()));
  StartRoutine(RunPurchase());
}

Routine IAPManager::RunPurchase() {
  m_isPurchasing = true;
  try {
    co_await BuyFromStore();
  } catch (...) {
    // A fault in the check must not block every later purchase.
    ReportCurrentException();
    PurchaseFail(FailType::ClientError, "");
  }
  // Outside the `try`, so that success, refusal and fault all reach the listener and release
  // `m_isPurchasing`.
  CompletePurchase();
}

Routine IAPManager::WaitForInitialization() {
  // Waits only while an initialisation is under way; at 0.05 seconds a frame it gives up after
  // about 200 frames. Running out of time is no error here, because the caller checks
  // `IsInitialized` next.
  for (float left = kInitializationWaitSeconds; _tryingInitialize;) {
    left -= Clock::SmoothDelta();
    if (left < 0) break;
    co_await NextFrame();
  }
}

Routine IAPManager::BuyFromStore() {
  co_await Inline(WaitForInitialization());
  if (!IsInitialized()) co_return PurchaseFail(FailType::ClientError, "Not initialized.");

  // The previous purchase's answer is cleared before the store is called. A stale flag would end
  // the wait below at once, and clearing it after the call could wipe out an answer that came
  // during it.
  _mobileErrorMessage.clear();
  _mobileFailType = FailType::None;
  _tryingPurchaseComplete = false;
  Store& store = Service<Store>();
  const auto product = store.FindProduct(LatestProduct.productid);
  if (!product) co_return PurchaseFail(FailType::ClientError, "product null");
  if (!product->isAvailable) co_return PurchaseFail(FailType::ClientError, "product not available");

  if (!TryStart([&] { store.StartPurchase(product->id, this); })) {
    // A start that fails takes the same path as a refusal by the store, so the wait below ends
    // with a `PlatformError`.
    OnPurchaseFailed(product->id, PurchaseFailure::PurchasingUnavailable);
  }
  co_await Until([this] { return _tryingPurchaseComplete; });
  if (_mobileFailType != FailType::None)
    co_return PurchaseFail(_mobileFailType, _mobileErrorMessage);

  // A copy, because another delivery may replace `_mobileReceipt` during the server's check, and
  // the receipt removed must be the one that was sent.
  const std::string receipt = _mobileReceipt;
  co_await ValidateReceiptToServer(receipt);
  if (IsVerdict(_latestPaymentData.Status, _latestPaymentData.InboxID))
    SavedReceipts::Remove(receipt);
}

PurchaseProcessing IAPManager::ProcessPurchase(const std::string& receipt) {
  // A receipt that arrives while no purchase is waiting is still saved, and is sent by the next
  // `Init`.
  _tryingPurchaseComplete = true;
  _mobileReceipt = receipt;
  // A receipt that could not be saved is left with the store, which delivers it again.
  return SavedReceipts::Add(receipt) ? PurchaseProcessing::Complete : PurchaseProcessing::Pending;
}

void IAPManager::OnPurchaseFailed(const std::string& /*productId*/, PurchaseFailure reason) {
  _tryingPurchaseComplete = true;
  _mobileFailType =
      reason == PurchaseFailure::UserCancelled ? FailType::Cancel : FailType::PlatformError;
  _mobileErrorMessage = EnumName(reason);
}

// Only records the failure; the caller has to end the purchase itself, as `BuyFromStore` does with
// `co_return`.
void IAPManager::PurchaseFail(FailType type, std::string message) {
  _latestPaymentData.FailType = type;
  _latestPaymentData.ErrorMessage = std::move(message);
}

void IAPManager::CompletePurchase() {
  // A fault caught in `RunPurchase` is recorded with an empty message, so a text is filled in
  // before the listener sees it.
  if (_latestPaymentData.IsError() && _latestPaymentData.ErrorMessage.empty()) {
    _latestPaymentData.ErrorMessage = "Invalid Error";
  }
  // A fault in the listener is contained so that the flag below is still cleared. Until then a
  // `Purchase` made from inside the listener is ignored.
  ContainFaults([this] { _cb.CallOnce(_latestPaymentData); });
  m_isPurchasing = false;
}

Routine IAPManager::ResendSavedReceipts() {
  for (const std::string& receipt : SavedReceipts::All()) {
    const RequestPtr request = SendReceipt(receipt);
    // Receipts go out one at a time, each waiting for the request before it to end.
    co_await UntilDoneOrAbandoned(request);
    // Without a verdict the receipt stays saved for the next `Init`, and the loop moves on to the
    // next one.
    if (IsVerdict(JsonWrapper::GetString(request->Data, "status"),
                  JsonWrapper::GetInt(request->Data, "inboxID"))) {
      SavedReceipts::Remove(receipt);
    }
  }
}

}  // namespace lumora
