/*
 * Works out bucks values, totals and jackpot amounts from a spin's result, without keeping any
 * state.
 */
#include "slot/kit/displays/bucks_jackpot.h"

#include <algorithm>

namespace lumora {

int BucksLadder::ValueOf(int symbolId) {
  const auto found = std::ranges::find(kSymbols, symbolId);
  // The worth is the place in `kSymbols` plus one: 512 is at index 1 and gives 2.
  return found == std::end(kSymbols) ? 0 : static_cast<int>(found - std::begin(kSymbols)) + 1;
}

int BucksLadder::TotalOf(const SpinResult& result) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.bucks > 0) return std::min(pay.bucks, kHighestRank);
  }
  return 0;
}

int BucksLadder::LargestOf(const SpinResult& result) {
  int largest = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList)
    largest = std::max(largest, pay.bucks);
  return largest;
}

Coins BucksLadder::AmountOf(const SpinResult& result, int rank, Coins otherwise) {
  // Rank 9 reads entry 0, and rank 5 entry 4.
  return result.progs.Get(kHighestRank - rank, otherwise);
}

}  // namespace lumora
