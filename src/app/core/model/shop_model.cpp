/*
 * Holds the shop's offer, bonus and product lists as the latest answers gave them. Login sets the
 * offer and resets the shop type; a shop answer rebuilds the product map tab by tab, keyed by the
 * text from `CategoryText`, which `GetProducts` uses again for its lookup. The bonus countdown is
 * handed to `m_timeChecker`.
 */
#include "app/core/model/shop_model.h"

#include <algorithm>

#include "app/core/countdown/remain_time_checker.h"
#include "app/core/model/json_lists.h"
#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

void ShopModel::UpdateFromLogin(const Json& coinShop) {
  CurrentShopType = ShopType::Normal;
  SetOffser(coinShop);
}

void ShopModel::SetOffser(const Json& data) {
  // These four are overwritten even when there is no object, so an earlier offer does not linger;
  // the image paths and `NRUSaleValue` below then keep their values.
  SaleValue = GetInt(data, "sale");
  Offer = GetString(data, "offer");
  OfferRemainSeconds = GetInt(data, "remainSeconds");
  CoinSaleValue = GetInt(data, "coinsale");
  if (!data.IsObject()) return;

  SaleBGPath = GetString(data, "sale_bg");
  SaleItemPath = GetString(data, "sale_image");
  CoinSaleBGPath = GetString(data, "coinsale_bg");
  CoinSaleImagePath = GetString(data, "coinsale_image");
  NRUSaleValue = GetInt(data, "nrusale");
}

void ShopModel::UpdateTabs(const Json& tabs) {
  // Cleared first, so products that left the shop vanish; an answer without tabs leaves the map
  // empty.
  _productDic.clear();
  for (const Json& tab : tabs.Items()) {
    const int category = GetInt(tab, "type", -1);
    // The default of -1 makes a tab without a type land here. Numbers from 0 up are kept even if
    // they have no name.
    if (category < 0) continue;
    for (const Json& product : tab["list"].Items()) AddProduct(category, product);
  }
}

void ShopModel::UpdateProducts(const Json& ids) {
  if (ids.IsArray()) AllProducts = ReadTexts(ids);
}

void ShopModel::UpdateShopBonus(const Json& data) {
  HasShopBonus = GetBoolean(data, "claimable");
  // A claimable bonus sets its coins; otherwise the next amount, the multiplier and the countdown
  // are set. The values of the branch not taken stay as they were.
  if (HasShopBonus) {
    ShopBonusCoin = GetULong(data, "coins");
  } else {
    ShopBonusNextCoin = GetULong(data, "initCoins");
    ShopBonusMultiplier = static_cast<float>(GetDouble(data, "multiplier"));
    m_timeChecker->Set(RemainTimeType::ShopBonus, GetInt(data, "remainSeconds"));
  }
  if (const Json& inbox = data["inbox"]; inbox.IsObject()) {
    ShopBonusInboxID = GetInt(inbox, "inboxID");
  }
}

void ShopModel::AddProduct(int category, const Json& product) {
  AddProduct({.productid = GetString(product, "productID"),
              .category = CategoryText(ShopCategory{category}),
              .coin = GetULong(product, "coins"),
              .originCoin = GetULong(product, "wasCoins"),
              .amount = GetDouble(product, "amount"),
              .originAmount = GetDouble(product, "wasAmount"),
              .gem = GetInt(product, "gems"),
              .vipPoint = GetInt(product, "vipPoint"),
              .multiplier = GetDouble(product, "multiplier"),
              .tag = GetString(product, "tag"),
              .perCoin = GetULong(product, "per"),
              .extraBonus = GetULong(product, "extraBonus"),
              .strExtraBonus = GetString(product, "strExtraBonus"),
              .wasCoin = GetULong(product, "wasCoins")});
}

void ShopModel::AddProduct(ProductInfo product) {
  std::vector<ProductInfo>& products = _productDic[product.category];
  // A product equal to one already listed in its category is dropped, so the list keeps the order
  // of first appearance.
  if (std::ranges::find(products, product) == products.end())
    products.push_back(std::move(product));
}

std::vector<ProductInfo> ShopModel::GetProducts(ShopCategory category) const {
  const auto found = _productDic.find(CategoryText(category));
  return found == _productDic.end() ? std::vector<ProductInfo>() : found->second;
}

}  // namespace lumora
