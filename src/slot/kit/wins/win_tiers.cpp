#include "slot/kit/wins/win_tiers.h"

namespace lumora {
namespace {

// A product too large for coins stays at their largest, so that a far bound never comes round
// to a small one.
Coins TimesOrMost(Coins multiple, Coins totalBet) {
  if (totalBet != 0 && multiple > BetMultipleRange::kNoBound / totalBet) {
    return BetMultipleRange::kNoBound;
  }
  return multiple * totalBet;
}

}  // namespace

bool BetMultipleRange::Holds(Coins win, Coins totalBet) const {
  return TimesOrMost(atLeast, totalBet) <= win && win < TimesOrMost(below, totalBet);
}

std::optional<std::size_t> WinTierByBet(Coins win, Coins totalBet,
                                        std::span<const BetMultipleRange> tiers) {
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i].Holds(win, totalBet)) return i;
  }
  return std::nullopt;
}

}  // namespace lumora
