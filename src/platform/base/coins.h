#pragma once

#include <cstdint>

namespace lumora {

// Money never passes through a float on its way to the wallet.
using Coins = uint64_t;

}  // namespace lumora
