#pragma once

#include "account/common/feature_popup.h"
#include "account/common/store_purchase.h"
#include "app/core/model/shop_model.h"
#include "platform/base/color.h"

namespace lumora {

class Image;
class ParticleEmitter;
class ShopBonus;
class ShopNormalView;
class ShopSaleView;
class Toggle;
class ToggleGroup;
class WebImage;

// The coin shop: three tabs of packages, and the free bonus above them.
class ShopPopup final : public FeaturePopup {
 public:
  // What shows the packages of a tab.
  class IShopView {
   public:
    virtual void Init(ShopPopup& parent) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;

   protected:
    ~IShopView() = default;
  };

  void Bind(Binder& b) override;

  // `onBuy` runs when the player has closed the success alert.
  void BuyProduct(const ProductInfo& info, Callback<> onBuy = {});
  void OnVip();
  // For a view that has nothing to sell: says so, and closes the shop.
  void CloseAsEmpty();

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void ResetTab();
  void CheckTapsVisibility();
  void SelectTab();
  void UpdateView(ShopTapIndex type);
  void UpdateBG();
  void UpdateCoinSaleBG();
  void ShowSaleEffect(bool shown);

  Routine RunPurchase(ProductInfo info);
  Routine PurchaseSuccessPopups(StorePurchase purchase);

  Ref<ToggleGroup> _toggleGroup;
  Ref<Toggle> _toggleRookie;
  Ref<Toggle> _toggleHighRoller;
  Ref<Toggle> _toggleSale;
  Ref<ShopNormalView> _viewNormal;
  Ref<ShopSaleView> _viewSale;
  Ref<Image> _bg;
  Color _rookieColor;
  Color _highColor;
  Color _saleColor;
  Ref<WebImage> _webbg;
  Ref<Image> _firstPurchaseBG;
  Ref<ParticleEmitter> _saleEffect;  // Optional.
  Ref<ShopBonus> _shopBonus;

  Ref<IShopView> _currentView;
  ShopTapIndex _currentType = ShopTapIndex::Null;
  bool _isFirst = true;  // The tab that the shop opens with makes no sound.
  Callback<> _onBuyCallback;
  RoutineHandle _purchaseSuccessCoroutine;
};

}  // namespace lumora
