#pragma once

#include "platform/services/local/stand_in.h"
#include "platform/services/store.h"

namespace lumora {

// Sells whatever is registered, and charges nothing. Its receipts are those that the sandbox
// accepts.
class LocalStore final : public Store, public StandIn {
 public:
  using Interface = Store;

  void Initialize(Ref<StoreListener> listener, std::vector<StoreProduct> registered) override;
  bool IsInitialized() const override { return m_isInitialized; }
  std::optional<StoreProduct> FindProduct(const std::string& id) const override;
  void StartPurchase(const std::string& productId, Ref<StoreListener> listener) override;

  bool asksFirst = true;  // In a `PlainDialog`.
  std::vector<StoreProduct> products;
  int consumedCount = 0;

 private:
  void Ask(const std::string& productId, const Ref<StoreListener>& listener);
  void Deliver(const std::string& productId, StoreListener& listener);

  bool m_isInitialized = false;
};

}  // namespace lumora
