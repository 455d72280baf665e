#pragma once

#include <string>

#include "app/core/model/shop_model.h"
#include "app/net/http/wait_for_http_req.h"

// What the parts of the shop share.
namespace lumora::shop {

// From the end of the success alert to the congratulation on a new VIP grade.
inline constexpr float kCongratulationDelay = 0.3f;

ShopModel& Model();
// Asks the server for the packages, the sales and the bonus. The answer goes into `Model`.
RequestPtr Refresh();
// For one of the model's picture paths.
std::string PictureUrl(const std::string& path);
// "$ 4.99".
std::string PriceLabel(const ProductInfo& product);

}  // namespace lumora::shop
