/*
 * Turns the server's answer into the products on offer, the gem balance and the prize list.
 */
#include "features/minigames/lucky_box/lucky_box_model.h"

#include "app/core/model/shop_category.h"
#include "framework/json/json_wrapper.h"
#include "platform/base/enum_names.h"

namespace lumora {

void LuckyBoxModel::SetData(const Json& answer) {
  using namespace JsonWrapper;
  // The model is filled again by later answers, so old products must go. The server's order is
  // kept, because the popup picks a product by its place.
  productInfos.clear();
  for (const Json& info : answer["info"].Items()) {
    productInfos.push_back({.productid = GetString(info, "productID"),
                            .category = std::string(EnumName(ShopCategory::LuckyBox)),
                            .amount = GetDouble(info, "amount"),
                            .gem = GetInt(info, "gems")});
  }
  userGem = GetInt(answer, "usergem");
  // The prize values are fixed here and not read from the answer: place 2 is worth 120,000.
  coinsList.assign(VALUE_LIST.begin(), VALUE_LIST.end());
}

}  // namespace lumora
