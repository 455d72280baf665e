#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace lumora {

enum class PurchaseFailure { PurchasingUnavailable, PaymentDeclined, UserCancelled, Unknown };

enum class PurchaseProcessing {
  Complete,  // The store consumes the purchase, and will not deliver it again.
  Pending,
};

// What the store answers to, on a later frame. An `Object` implements it.
class StoreListener {
 public:
  virtual ~StoreListener() = default;

  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual PurchaseProcessing ProcessPurchase(const std::string& receipt) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailure reason) = 0;
};

// Every product is consumable.
struct StoreProduct {
  std::string id;
  std::map<std::string, std::string> idsByStore;
  bool isAvailable = true;
};

// In-app purchases; a service.
class Store {
 public:
  virtual ~Store() = default;

  virtual void Initialize(Ref<StoreListener> listener, std::vector<StoreProduct> products) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::optional<StoreProduct> FindProduct(const std::string& id) const = 0;
  virtual void StartPurchase(const std::string& productId, Ref<StoreListener> listener) = 0;
};

}  // namespace lumora
