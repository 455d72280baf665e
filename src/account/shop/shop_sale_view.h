#pragma once

#include <vector>

#include "account/shop/shop_popup.h"

namespace lumora {

class ShopSaleItem;

// The fixed cards of the Sale tab. Packages beyond the last card are not shown.
class ShopSaleView final : public Component, public ShopPopup::IShopView {
 public:
  void Bind(Binder& b) override;

  void Init(ShopPopup& parent) override;
  void Open() override;
  void Close() override;

  void BuyProduct(const ProductInfo& info) { _parent->BuyProduct(info); }
  // In the world. The view's own position for a product that it does not show.
  Vec3 GetItemButtonPosition(const ProductInfo& info) const;

 private:
  void OnCreate() override;

  std::vector<Ref<ShopSaleItem>> _items;
  Ref<WebImage> _bg;
  Ref<ShopPopup> _parent;
};

}  // namespace lumora
