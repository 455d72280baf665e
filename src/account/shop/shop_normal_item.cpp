/*
 * Fills one package row of the shop list and animates its coin amounts. The view calls `Init` with
 * a product. `OnStart` then sets the icons, texts and badge from that copy and starts the routine
 * that shows the coins without the VIP share before counting up to the full amount. A click hands
 * the product back to the view, which passes it on to the popup.
 */
#include "account/shop/shop_normal_item.h"

#include <algorithm>
#include <cmath>

#include "account/shop/shop_normal_view.h"
#include "account/shop/shop_state.h"
#include "app/framework/counters/number_count.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

// The row rests on the lower amount for the delay, then counts up over the second time.
constexpr float kCountUpDelay = 0.5f;
constexpr float kCountUpSeconds = 0.3f;

// Both discounted shop types share the row's sale layout; they differ in the multiplier icon, 2X
// for `Sale` and 3X for `First`.
bool IsSaleShop(ShopType type) { return type == ShopType::Sale || type == ShopType::First; }

}  // namespace

LUMORA_COMPONENT(ShopNormalItem);

void ShopNormalItem::LabelInfo::Bind(Binder& b) {
  b.Field("labelObject", labelObject);
  b.Field("bgSprite", bgSprite);
}

void ShopNormalItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_bg", _bg);
  b.Field("_coin", _coin);
  b.Field("_perCoin", _perCoin);
  b.Field("_wasCoin", _wasCoin);
  b.Field("_price", _price);
  b.Field("_vip", _vip);
  b.Field("_gem", _gem);
  b.Field("_normalExtraBonus", _normalExtraBonus);
  b.Field("_saleExtraBonus", _saleExtraBonus);
  b.Field("_bestLabel", _bestLabel);
  b.Field("_greatLabel", _greatLabel);
  b.Field("_mostLabel", _mostLabel);
  b.Field("_rookieLabel", _rookieLabel);
  b.Field("_highLabel", _highLabel);
  b.Field("_goldIcons", _goldIcons);
  b.Field("_gemObject", _gemObject);
  b.Field("_buyButton", _buyButton);
  b.Field("_iconMultiplier3X", _iconMultiplier3X);
  b.Field("_iconMultiplier2X", _iconMultiplier2X);
  b.Field("_iconNormalExtraBonus", _iconNormalExtraBonus);
  b.Field("_iconSaleExtraBonus", _iconSaleExtraBonus);
  b.Field("_perBox", _perBox);
  b.Field("_wasBox", _wasBox);
}

// Switches off whatever the later updates only ever switch on: badges, gems and gold icons. The
// rookie and high labels are left out because only their `bgSprite` is used.
void ShopNormalItem::OnCreate() {
  _buyButton->onClick.Subscribe(this, &ShopNormalItem::OnClickBuyButton);
  for (const LabelInfo* label : {&_bestLabel, &_greatLabel, &_mostLabel}) {
    if (label->labelObject) label->labelObject->SetActive(false);
  }
  _gemObject->SetActive(false);
  for (const auto& icon : _goldIcons) icon->SetNodeActive(false);
}

// Must run before `OnStart`, which shows nothing without a product. The product is copied, so the
// row does not depend on the caller's list, and the shop type is noted here for the icons and the
// label.
void ShopNormalItem::Init(ShopNormalView& view, int index, const ProductInfo& data, bool isHigh) {
  _view = view;
  _info = data;
  Index = index;
  _isHigh = isHigh;
  _normalExtraBonus->SetText(data.strExtraBonus);
  _saleExtraBonus->SetText(data.strExtraBonus);
  _shopType = shop::Model().CurrentShopType;
}

void ShopNormalItem::OnStart() {
  if (!_info) return;
  UpdateIcon();
  UpdateValues();
  UpdateLabel();
  StartRoutine(CoinDirecting());
}

void ShopNormalItem::UpdateIcon() {
  const bool isSale = IsSaleShop(_shopType);
  _iconMultiplier2X->SetActive(_shopType == ShopType::Sale);
  _iconMultiplier3X->SetActive(_shopType == ShopType::First);
  _iconSaleExtraBonus->SetActive(isSale);
  _iconNormalExtraBonus->SetActive(!isSale);
  // Gold icons belong to the normal shop only. The clamp lets a list longer than the icon set
  // repeat the last icon: with 6 icons, row 8 shows icon 5.
  if (isSale || _goldIcons.empty()) return;
  _goldIcons[std::clamp(Index, 0, static_cast<int>(_goldIcons.size()) - 1)]->SetNodeActive(true);
}

void ShopNormalItem::UpdateValues() {
  _price->SetText(shop::PriceLabel(*_info));
  _vip->SetText(std::to_string(_info->vipPoint));
  // Returning here leaves the gem object hidden, as `OnCreate` set it.
  if (_info->gem < 1) return;
  _gemObject->SetActive(true);
  _gem->SetText(StringUtil::ToComma(_info->gem));
}

// In a sale the background depends on the tab alone and the product's tag is ignored. In the
// normal shop the tag picks badge and background, and a product with none of the three tags keeps
// the background it has.
void ShopNormalItem::UpdateLabel() {
  if (IsSaleShop(_shopType)) {
    _bg->SetPicture((_isHigh ? _highLabel : _rookieLabel).bgSprite);
  } else if (_shopType == ShopType::Normal) {
    if (_info->tag == ProductInfo::TAG_BEST) SetLabel(_bestLabel);
    if (_info->tag == ProductInfo::TAG_MOST) SetLabel(_mostLabel);
    if (_info->tag == ProductInfo::TAG_GREAT) SetLabel(_greatLabel);
  }
}

void ShopNormalItem::SetLabel(const LabelInfo& label) {
  if (label.labelObject) label.labelObject->SetActive(true);
  _bg->SetPicture(label.bgSprite);
}

Routine ShopNormalItem::CoinDirecting() {
  // A multiplier far below 1 must not carry the quotient out of range.
  constexpr double kMostShown = 9e18;
  const Coins coins = _info->coin;
  const float multiplier = shop::Model().VIPMultiplier;
  // Takes the VIP share out again: 1,200,000 coins at a multiplier of 1.5 start at 800,000 and
  // count up to 1,200,000. With a multiplier of 0 the quotient is not used and the row starts at
  // the full amount.
  const double withoutVip = std::min(static_cast<double>(coins) / multiplier, kMostShown);
  SetCoin(multiplier > 0 ? static_cast<Coins>(withoutVip) : coins, 0);
  co_await Seconds(kCountUpDelay);
  SetCoin(coins, kCountUpSeconds);
}

// Runs twice for a row, first with duration 0 for the starting amount and then for the count.
// Outside a sale the coins per dollar follow the same value: at a price of 4.99, 800,000 coins
// give 160,000, and 1,200,000 give 240,000. In a sale the box with the former amount takes that
// place.
void ShopNormalItem::SetCoin(Coins value, float duration) {
  _coin->SetNumber(value, duration);
  const bool isSale = IsSaleShop(shop::Model().CurrentShopType);
  _perBox->SetActive(!isSale);
  _wasBox->SetActive(isSale);
  if (isSale) {
    _wasCoin->SetNumber(_info->wasCoin, duration);
  } else {
    _perCoin->SetNumber(value / RoundAmount(_info->amount), duration);
  }
}

Coins ShopNormalItem::RoundAmount(double amount) {
  // Halves go to the even neighbour.
  return static_cast<Coins>(std::max(std::llrint(static_cast<float>(amount)), 1LL));
}

void ShopNormalItem::OnClickBuyButton() {
  if (_view) _view->BuyProduct(*_info);
}

}  // namespace lumora
