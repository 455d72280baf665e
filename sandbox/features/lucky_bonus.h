#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

inline constexpr int kLuckyBonusSeconds = 30 * 60;  // Between free spins.
inline constexpr int kLuckyBonusGems = 50;          // The price of any other spin.

// "claimable", "chance" and "remainSeconds".
Json DescribeLuckyBonus(Call& call);

}  // namespace lumora::sandbox
