/*
 * Offers packs of spins for sale and reports the one that was chosen. `Open` deals the products to
 * the item slots in order. A press travels from the button through the item's `OnBuy` event to the
 * shop, which passes the product to the callback given to `Init`.
 */
#include "features/bonus/daily_spin/daily_spin_shop.h"

#include "account/common/reward_text.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(DailySpinShopItem);
LUMORA_COMPONENT(DailySpinShop);

void DailySpinShopItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_buyButton", _buyButton);
  b.Field("_price", _price);
}

void DailySpinShopItem::OnCreate() {
  _buyButton->onClick.Subscribe(this, &DailySpinShopItem::OnBuyClick);
}

void DailySpinShopItem::SetData(ProductInfo info) {
  _info = std::move(info);
  _price->SetText("$ " + PriceText(_info.amount));
}

void DailySpinShop::Bind(Binder& b) {
  DailySpinPanel::Bind(b);
  b.Field("_items", _items);
  b.Field("_shopSound", _shopSound);
}

void DailySpinShop::OnCreate() {
  for (const auto& item : _items) item->OnBuy.Subscribe(this, &DailySpinShop::OnBuy);
}

void DailySpinShop::Init(Callback<const ProductInfo&> onBuy) {
  _cb = std::move(onBuy);
  Hide();
}

void DailySpinShop::Open(const std::vector<ProductInfo>& products) {
  if (!Show()) return;
  for (size_t i = 0; i < _items.size(); ++i) {
    _items[i]->SetNodeActive(i < products.size());
    // Filled after it is activated, since an item drops its product when deactivated. With four
    // items and two products, items 0 and 1 are filled and 2 and 3 hidden.
    if (i < products.size()) _items[i]->SetData(products[i]);
  }
  SoundManager::Instance().PlayFX(_shopSound);
}

void DailySpinShop::OnBuy(const ProductInfo& product) {
  // A press that arrives when the shop is no longer open buys nothing.
  if (_isOpen) _cb(product);
}

}  // namespace lumora
