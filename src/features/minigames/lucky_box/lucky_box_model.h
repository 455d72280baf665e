#pragma once

#include <array>
#include <vector>

#include "app/net/store/product_info.h"
#include "platform/base/json.h"

namespace lumora {

struct LuckyBoxModel {
  // The prizes. The server names one by its place.
  static constexpr std::array VALUE_LIST{1'000'000, 70'000,  120'000, 300'000, 100'000, 400'000,
                                         80'000,    350'000, 250'000, 150'000, 200'000, 90'000};

  void SetData(const Json& answer);

  std::vector<ProductInfo> productInfos;  // For one box, and for five.
  int userGem = 0;
  std::vector<int> coinsList;
};

}  // namespace lumora
