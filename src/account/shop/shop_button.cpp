/*
 * Turns a click into an opening of the coin shop. With the option flag cleared, the button first
 * writes its own shop type into the shared shop model.
 */
#include "account/shop/shop_button.h"

#include "account/shop/shop_state.h"
#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(ShopButton);

void ShopButton::Bind(Binder& b) {
  VeskButton::Bind(b);
  b.Field("_ignoreShopButtonOption", _ignoreShopButtonOption);
  b.Field("_shopType", _shopType);
}

void ShopButton::ClickAction() {
  if (!_ignoreShopButtonOption) shop::Model().CurrentShopType = _shopType;
  Lumora::Instance().Popup->OpenShop();
}

}  // namespace lumora
