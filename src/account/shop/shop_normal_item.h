#pragma once

#include <optional>
#include <vector>

#include "app/core/model/shop_model.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class Image;
class NumberCount;
class ShopNormalView;
class Text;

// One package of the shop's list. Its coins count up by what the player's VIP grade adds.
class ShopNormalItem final : public Component {
 public:
  struct LabelInfo {
    void Bind(Binder& b);

    Ref<Node> labelObject;  // Optional.
    Picture bgSprite;
  };

  void Bind(Binder& b) override;

  // The row shows the package from its first frame on.
  void Init(ShopNormalView& view, int index, const ProductInfo& data, bool isHigh);
  const std::optional<ProductInfo>& GetProductInfo() const { return _info; }
  Ref<Button> BuyButton() const { return _buyButton; }

  // The whole dollars that the coins per dollar are reckoned with; never 0.
  static Coins RoundAmount(double amount);

  int Index = 0;

 private:
  void OnCreate() override;
  void OnStart() override;

  void UpdateIcon();
  void UpdateValues();
  void UpdateLabel();
  void SetLabel(const LabelInfo& label);
  Routine CoinDirecting();
  void SetCoin(Coins value, float duration);
  void OnClickBuyButton();

  Ref<Image> _bg;
  Ref<NumberCount> _coin;
  Ref<NumberCount> _perCoin;
  Ref<NumberCount> _wasCoin;
  Ref<Text> _price;
  Ref<Text> _vip;
  Ref<Text> _gem;
  Ref<Text> _normalExtraBonus;
  Ref<Text> _saleExtraBonus;
  LabelInfo _bestLabel;
  LabelInfo _greatLabel;
  LabelInfo _mostLabel;
  LabelInfo _rookieLabel;
  LabelInfo _highLabel;
  std::vector<Ref<Image>> _goldIcons;  // By the row's place in the list.
  Ref<Node> _gemObject;
  Ref<Button> _buyButton;
  Ref<Node> _iconMultiplier3X;
  Ref<Node> _iconMultiplier2X;
  Ref<Node> _iconNormalExtraBonus;
  Ref<Node> _iconSaleExtraBonus;
  Ref<Node> _perBox;
  Ref<Node> _wasBox;

  std::optional<ProductInfo> _info;
  Ref<ShopNormalView> _view;
  bool _isHigh = false;
  ShopType _shopType = ShopType::Null;
};

}  // namespace lumora
