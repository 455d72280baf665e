#include "platform/services/local/local_store.h"

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/json.h"
#include "platform/services/local/plain_dialog.h"

namespace lumora {
namespace {

constexpr int kBuyButton = 1;
constexpr size_t kTransactionIdBytes = 16;

}  // namespace

void LocalStore::Initialize(Ref<StoreListener> listener, std::vector<StoreProduct> registered) {
  AnswerLater("Initialize", "", [=, this](Conduct how) {
    if (!listener) return;
    if (how != Conduct::Answer) return listener->OnInitializeFailed("PurchasingUnavailable");
    products = registered;
    m_isInitialized = true;
    listener->OnInitialized();
  });
}

std::optional<StoreProduct> LocalStore::FindProduct(const std::string& id) const {
  for (const StoreProduct& product : products) {
    if (product.id == id) return product;
  }
  return std::nullopt;
}

void LocalStore::StartPurchase(const std::string& productId, Ref<StoreListener> listener) {
  AnswerLater("StartPurchase", productId, [=, this](Conduct how) {
    if (!listener) return;
    if (how == Conduct::Fail) {
      listener->OnPurchaseFailed(productId, PurchaseFailure::PaymentDeclined);
    } else if (how == Conduct::Cancel) {
      listener->OnPurchaseFailed(productId, PurchaseFailure::UserCancelled);
    } else if (asksFirst) {
      Ask(productId, listener);
    } else {
      Deliver(productId, *listener);
    }
  });
}

void LocalStore::Ask(const std::string& productId, const Ref<StoreListener>& listener) {
  const auto onChoice = [=, this](int button) {
    if (!listener) return;
    if (button == kBuyButton) return Deliver(productId, *listener);
    listener->OnPurchaseFailed(productId, PurchaseFailure::UserCancelled);
  };
  PlainDialog::Show("Test purchase",
                    "Buy " + productId + "?\nThis is a test store: no money is charged.",
                    {"Cancel", "Buy"}, {this, onChoice});
}

void LocalStore::Deliver(const std::string& productId, StoreListener& listener) {
  // Not from the seeded generator: two runs with one seed must not buy the same transaction.
  const std::string transactionId = ToHex(crypto::RandomBytes(kTransactionIdBytes));
  const Json receipt = JsonObject{{"productID", productId}, {"transactionID", transactionId}};
  if (listener.ProcessPurchase(receipt.Dump()) == PurchaseProcessing::Complete) ++consumedCount;
}

}  // namespace lumora
