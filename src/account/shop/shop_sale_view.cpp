/*
 * Fills the ready-made cards of the Sale tab and forwards their purchases to the popup. `Open`
 * loads the background, hands out the products and listens to the cards it filled; `Close` hides
 * the view and stops listening.
 */
#include "account/shop/shop_sale_view.h"

#include <algorithm>

#include "account/shop/shop_sale_item.h"
#include "account/shop/shop_state.h"
#include "app/framework/images/web_image.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"

namespace lumora {

LUMORA_COMPONENT(ShopSaleView);

void ShopSaleView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_items", _items);
  b.Field("_bg", _bg);
}

void ShopSaleView::OnCreate() { _bg->SetSprite({}); }

void ShopSaleView::Init(ShopPopup& parent) {
  _parent = parent;
  SetNodeActive(false);
}

void ShopSaleView::Open() {
  SetNodeActive(true);
  _bg->SetNodeActive(true);
  _bg->Load(shop::PictureUrl(shop::Model().SaleBGPath));

  const std::vector<ProductInfo> products = shop::Model().GetProducts(ShopCategory::Sale);
  // Returns before any card is filled or subscribed to.
  if (products.empty()) return _parent->CloseAsEmpty();
  // The shorter list sets the limit: five products on three cards fill three.
  for (size_t i = 0; i < std::min(products.size(), _items.size()); ++i) {
    ShopSaleItem& card = *_items[i];
    card.Index = static_cast<int>(i);
    card.SetData(products[i]);
    // Paired with the `Unsubscribe` in `Close`, so that reopening the tab does not add a second
    // listener and buy twice on one click.
    card.OnBuyButton.Subscribe(this, &ShopSaleView::BuyProduct);
  }
}

void ShopSaleView::Close() {
  SetNodeActive(false);
  // Covers all cards, whether or not the last `Open` reached them.
  for (const auto& card : _items) card->OnBuyButton.Unsubscribe(this);
}

Vec3 ShopSaleView::GetItemButtonPosition(const ProductInfo& info) const {
  for (const auto& card : _items) {
    if (card->GetProductInfo() == info) return card->BuyButton()->GetNode().WorldPosition();
  }
  return GetNode().WorldPosition();
}

}  // namespace lumora
