/*
 * Shows one product on a card of the Sale tab and raises an event with that product when its buy
 * button is clicked. The card does not know the view; whoever listens to the event starts the
 * purchase.
 */
#include "account/shop/shop_sale_item.h"

#include "account/shop/shop_state.h"
#include "app/framework/images/web_image.h"
#include "framework/text/string_util.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(ShopSaleItem);

void ShopSaleItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_wasCoin", _wasCoin);
  b.Field("_coin", _coin);
  b.Field("_price", _price);
  b.Field("_vip", _vip);
  b.Field("_gem", _gem);
  b.Field("_bg", _bg);
  b.Field("_buyButton", _buyButton);
}

void ShopSaleItem::OnCreate() {
  _buyButton->onClick.Subscribe(this, &ShopSaleItem::OnClickBuyButton);
  // Clears the picture so that none shows before the first load.
  _bg->SetSprite({});
}

// Without a product the card only forgets the old one, which makes its buy button do nothing;
// texts and picture stay.
void ShopSaleItem::SetData(const std::optional<ProductInfo>& info) {
  _info = info;
  if (!info) return;
  _bg->Load(shop::PictureUrl(shop::Model().SaleItemPath));
  _price->SetText(shop::PriceLabel(*info));
  _vip->SetText(std::to_string(info->vipPoint));
  _gem->SetText(std::to_string(info->gem));
  _wasCoin->SetText(StringUtil::ToComma(info->originCoin));
  _coin->SetText(StringUtil::ToComma(info->coin));
}

void ShopSaleItem::OnClickBuyButton() {
  if (_info) OnBuyButton.Raise(*_info);
}

}  // namespace lumora
