/*
 * Declares a reusable sale card that is given its product from outside and reports clicks through
 * an event, so it needs no link to the view or popup.
 */
#pragma once

#include <optional>

#include "app/net/store/product_info.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class Text;
class WebImage;

// One card of the Sale tab.
class ShopSaleItem final : public Component {
 public:
  void Bind(Binder& b) override;

  void SetData(const std::optional<ProductInfo>& info);
  const std::optional<ProductInfo>& GetProductInfo() const { return _info; }
  Ref<Button> BuyButton() const { return _buyButton; }

  // Place among the view's cards, from 0.
  int Index = 0;
  // Raised only while the card holds a product.
  Event<const ProductInfo&> OnBuyButton;

 private:
  void OnCreate() override;
  void OnClickBuyButton();

  Ref<Text> _wasCoin;
  Ref<Text> _coin;
  Ref<Text> _price;
  Ref<Text> _vip;
  Ref<Text> _gem;
  Ref<WebImage> _bg;
  Ref<Button> _buyButton;
  std::optional<ProductInfo> _info;
};

}  // namespace lumora
