/*
 * Gives the shop's classes one way to reach the shared model, ask for fresh data, and format
 * picture addresses and prices.
 */
#include "account/shop/shop_state.h"

#include "account/common/reward_text.h"
#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/settings/project_info.h"

namespace lumora::shop {

ShopModel& Model() { return Lumora::Instance().Model->Shop; }

RequestPtr Refresh() { return LMHTTP::Instance().Send(LMHTTP::SHOP); }

// Joins the two strings as they are, adding no separator.
std::string PictureUrl(const std::string& path) { return ProjectInfo::Instance()->cdnPath + path; }

std::string PriceLabel(const ProductInfo& product) { return "$ " + PriceText(product.amount); }

}  // namespace lumora::shop
