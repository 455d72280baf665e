#pragma once

#include "slot/engine/model/spin_result.h"

// Bucks: symbols worth 1, 2 and 3 (the ids 256, 512 and 1024) whose total on a spin, from 5 to 9,
// wins the jackpot of that rank. The answer's `progs` list the ranks from the highest down.
namespace lumora {

struct BucksLadder {
  static constexpr int kSymbols[] = {256, 512, 1024};  // Worth 1, 2 and 3.
  static constexpr int kLowestRank = 5;
  static constexpr int kHighestRank = 9;

  // 0 for a symbol that is no bucks.
  static int ValueOf(int symbolId);
  // The bucks of the first pay that names any, up to the highest rank; 0 without one.
  static int TotalOf(const SpinResult& result);
  // The largest bucks of any pay, whatever its symbols; 0 without one.
  static int LargestOf(const SpinResult& result);
  // The amount of that rank in `progs`, or `otherwise` where the list has no such entry.
  static Coins AmountOf(const SpinResult& result, int rank, Coins otherwise);
  static bool WinsJackpot(int total) { return total >= kLowestRank; }
};

}  // namespace lumora
