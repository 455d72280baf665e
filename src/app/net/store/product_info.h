/*
 * Holds one store product as plain values. Its identity is the category and the product id joined
 * by `Key`, so two records with different prices or bonuses still compare equal.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/base/coins.h"

namespace lumora {

// Something that the store sells, as the server describes it.
struct ProductInfo {
  static constexpr const char* TAG_MOST = "most";
  static constexpr const char* TAG_BEST = "best";
  static constexpr const char* TAG_GREAT = "great";

  // Whatever the prices and amounts.
  bool operator==(const ProductInfo& other) const { return Key() == other.Key(); }
  // Built on the same key as equality, so equal products hash alike, as unordered containers
  // require.
  size_t Hash() const { return std::hash<std::string>()(Key()); }
  std::string Key() const { return category + productid; }

  std::string productid;
  std::string category;
  Coins coin = 0;
  Coins originCoin = 0;
  double amount = 0;
  double originAmount = 0;
  int gem = 0;
  int vipPoint = 0;
  double multiplier = 0;
  std::string tag;
  Coins perCoin = 0;
  int count = 0;
  Coins extraBonus = 0;
  std::string strExtraBonus;
  int more = 0;
  int moreCoupon = 0;
  Coins wasCoin = 0;
  std::string offerPos;
};

}  // namespace lumora
