/*
 * Shares the vault's limits and lets other features overwrite its coins, capped at the capacity.
 */
#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

inline constexpr int kVaultLevel = 5;
inline constexpr Coins kVaultCapacity = 60'000'000;
inline constexpr Coins kVaultCoinsPerSpin = 150'000;

void SetVaultCoins(Player& player, Coins coins);

}  // namespace lumora::sandbox
