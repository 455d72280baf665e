/*
 * Stops at the first multiplied pay; a negative `line` marks a pay on no payline.
 */
#include "slot/kit/board/line_pays.h"

#include <algorithm>

namespace lumora {

bool AnyLinePayMultiplied(const SpinResult& result) {
  return std::ranges::any_of(result.paylineHitDataList, [](const PaylineHitInfo& pay) {
    return pay.line >= 0 && (pay.oriPay < pay.pay || pay.multiply > 1);
  });
}

}  // namespace lumora
