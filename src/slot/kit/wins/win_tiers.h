#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>

#include "platform/base/coins.h"

namespace lumora {

// Wins from `atLeast` times the total bet up to, and not including, `below` times it. A bound
// beyond what coins can count stands for no bound.
struct BetMultipleRange {
  static constexpr Coins kNoBound = std::numeric_limits<Coins>::max();

  Coins atLeast = 0;
  Coins below = kNoBound;

  bool Holds(Coins win, Coins totalBet) const;
};

// The index of the first of `tiers` that holds the win, or none. Where tiers overlap the earlier
// one wins; a win that none holds is the caller's to show as usual.
std::optional<std::size_t> WinTierByBet(Coins win, Coins totalBet,
                                        std::span<const BetMultipleRange> tiers);

}  // namespace lumora
