/*
 * Gives a category its text key; 7, which has no enumerator, becomes "7".
 */
#include "app/core/model/shop_category.h"

#include "platform/base/enum_names.h"

namespace lumora {

std::string CategoryText(ShopCategory category) {
  const std::string_view name = EnumName(category);
  return name.empty() ? std::to_string(static_cast<int>(category)) : std::string(name);
}

}  // namespace lumora
