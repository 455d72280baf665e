#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/model/shop_category.h"
#include "app/net/store/product_info.h"
#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "platform/scene/object.h"

namespace lumora {

class RemainTimeChecker;

enum class ShopType { Normal, Sale, First, Null = 99999 };
enum class ShopTapIndex { Normal, HighRoller, Sale, Null = 99999 };

// What the coin shop and the offer buttons show.
class ShopModel {
 public:
  static constexpr const char* OFFER_FIRST = "first";

  // `timeChecker` is the owner's field, which may be set later.
  explicit ShopModel(const Ref<RemainTimeChecker>& timeChecker) : m_timeChecker(timeChecker) {}

  void UpdateFromLogin(const Json& coinShop);
  // The sales and the offer. Without an object they end, but for the new players' sale.
  void SetOffser(const Json& data);
  // Rebuilds the product table.
  void UpdateTabs(const Json& tabs);
  void UpdateProducts(const Json& ids);
  void UpdateShopBonus(const Json& data);

  // Within a category, the first product of an id holds.
  void AddProduct(int category, const Json& product);
  void AddProduct(ProductInfo product);
  std::vector<ProductInfo> GetProducts(ShopCategory category) const;

  bool IsSale() const { return SaleValue > 1; }
  bool IsCoinSale() const { return CoinSaleValue > 1; }
  bool IsNRUSale() const { return NRUSaleValue > 1; }
  bool HasOffer() const { return Offer == OFFER_FIRST; }

  ShopType CurrentShopType = ShopType::Null;
  ShopTapIndex DefaultShopTapIndex = ShopTapIndex::Normal;
  float VIPMultiplier = 0;
  std::vector<std::string> AllProducts;  // Every store product id that the client may sell.

  // The paths are on the content server.
  int SaleValue = 0;
  std::string SaleBGPath;
  std::string SaleItemPath;
  int CoinSaleValue = 0;
  std::string CoinSaleBGPath;
  std::string CoinSaleImagePath;
  int NRUSaleValue = 0;  // For new players.
  std::string Offer;
  int OfferRemainSeconds = 0;

  bool HasShopBonus = false;  // It can be claimed now.
  Coins ShopBonusCoin = 0;
  Coins ShopBonusNextCoin = 0;
  float ShopBonusMultiplier = 0;
  int ShopBonusInboxID = 0;

 private:
  const Ref<RemainTimeChecker>& m_timeChecker;
  std::map<std::string, std::vector<ProductInfo>> _productDic;
};

}  // namespace lumora
