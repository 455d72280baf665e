#pragma once

#include <string>

#include "framework/text/string_util.h"
#include "platform/base/coins.h"

namespace lumora {

// A progressive or a prize, with thousands separated; nothing for none.
inline std::string LinkJackpotAmountText(Coins amount) {
  return amount == 0 ? std::string() : StringUtil::ToComma(amount);
}

}  // namespace lumora
