#pragma once

#include "app/core/model/shop_model.h"
#include "app/framework/widgets/vesk_button.h"

namespace lumora {

// Opens the coin shop.
class ShopButton final : public VeskButton {
 public:
  void Bind(Binder& b) override;

 private:
  void ClickAction() override;

  bool _ignoreShopButtonOption = true;  // Otherwise the shop is first set to `_shopType`.
  ShopType _shopType = ShopType::Normal;
};

}  // namespace lumora
