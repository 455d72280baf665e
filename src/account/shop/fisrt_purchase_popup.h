#pragma once

#include "account/common/feature_popup.h"
#include "account/common/store_purchase.h"
#include "app/core/model/shop_category.h"

namespace lumora {

class CountdownLabel;

// Sells the one package of the first-purchase offer, for as long as that stands. The package is
// drawn by the template.
class FisrtPurchasePopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  // Flies a claim's reward from the buy button. A purchase leaves that to its success alert.
  void AddReward(const RequestPtr& claim);

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void UpdateProduct(ShopCategory category, const Json& json);
  void OnOfferListener();

  void onClickBuyProduct() { StartRoutine(BuyProduct(_productInfo)); }
  Routine BuyProduct(ProductInfo info);
  Routine PurchaseSuccessPopups(StorePurchase purchase);

  Ref<CountdownLabel> _remainTime;
  Ref<Button> _buyButton;
  ProductInfo _productInfo;
  RoutineHandle _purchaseSuccessCoroutine;
};

// A part of the offer's template that knows its popup.
class ShopFirstPurchaseView final : public Component {
 public:
  void Init(FisrtPurchasePopup& parent) { _parent = parent; }

 private:
  Ref<FisrtPurchasePopup> _parent;
};

}  // namespace lumora
