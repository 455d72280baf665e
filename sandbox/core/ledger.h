#pragma once

#include <cstdint>
#include <string>

#include "platform/base/coins.h"

namespace lumora::sandbox {

struct Balance {
  Coins coins = 0;
  int gems = 0;

  bool operator==(const Balance&) const = default;
};

// A balance is the sum of its player's entries.
struct LedgerEntry {
  std::string reason;
  int64_t coins = 0;
  int64_t gems = 0;
};

}  // namespace lumora::sandbox
