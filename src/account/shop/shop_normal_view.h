#pragma once

#include <vector>

#include "account/shop/shop_popup.h"

namespace lumora {

class IconVIPCard;
class ShopNormalItem;

// The list of packages of the Normal and High Roller tabs, with its banners.
class ShopNormalView final : public Component, public ShopPopup::IShopView {
 public:
  void Bind(Binder& b) override;

  void Init(ShopPopup& parent) override;
  void Open() override;
  void Close() override;

  // Which list the next `Open` shows.
  ShopNormalView& SetHigh();
  ShopNormalView& SetNormal();

  void BuyProduct(const ProductInfo& info) { _parent->BuyProduct(info); }
  // In the world. The view's own position for a product that it does not show.
  Vec3 GetItemButtonPosition(const ProductInfo& info) const;

 private:
  void MakeItems();
  void DestroyItems();
  void UpdateTop();
  void UpdateBottom();
  void UpdateEventBanner();

  Ref<ShopNormalItem> m_normalRow;
  Ref<ShopNormalItem> m_highRow;  // Optional.
  Ref<Node> _itemContainer;
  Ref<IconVIPCard> _vipIcon;
  Ref<Node> _normalTop;
  Ref<Node> _saleRookieTop;
  Ref<Node> _saleHighTop;
  Ref<Node> _saleRookie3X;
  Ref<Node> _saleRookie2X;
  Ref<Node> _saleHigh3X;
  Ref<Node> _saleHigh2X;
  Ref<Image> _firstPurchaseBanner;
  Ref<WebImage> _eventBanner;

  std::vector<Ref<ShopNormalItem>> _createdItemList;
  bool _isHigh = false;
  Ref<ShopPopup> _parent;
  ShopType _shopType = ShopType::Null;
};

}  // namespace lumora
