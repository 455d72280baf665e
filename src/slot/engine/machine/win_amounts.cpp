/*
 * Works out the amounts that a win display shows for a spin, and the tier that a win reaches. In a
 * run, the spin's share is taken out of the total and the amount to be shown is put in its place.
 */
#include "slot/engine/machine/win_amounts.h"

namespace lumora {

Coins CountedWin(const SpinResult& result, ResultWincoinsType winCoinsType) {
  return winCoinsType == ResultWincoinsType::ALL ? result.totalWinCoin
                                                 : result.totalWinCoinExceptNotExistLine;
}

Coins EarnedWin(const SpinResult& result, ResultWincoinsType winCoinsType) {
  return winCoinsType == ResultWincoinsType::ALL ? result.totalEarnCoin
                                                 : result.totalWinCoinExceptNotExistLine;
}

// `shareOfRun` is what this spin added to `runTotal`. With a run total of 500, a counted win of
// 200 and 100 before the multipliers, the box shows 500 - 200 + 100 = 400.
WinAmounts CalcWinAmounts(const SpinResult& result, const WinRules& rules) {
  Coins instant = EarnedWin(result, rules.winCoinsType);
  Coins shareOfRun = result.totalEarnCoin;
  if (rules.beforeMultipliers) {
    instant = rules.winCoinsType == ResultWincoinsType::ALL
                  ? result.totalOriWinCoin
                  : result.totalOriWinCoinExceptNotExistLine;
    shareOfRun = CountedWin(result, rules.winCoinsType);
  }
  return {instant, rules.runTotal ? CoinsLessPlus(*rules.runTotal, shareOfRun, instant) : instant};
}

TwoStageWin CalcTwoStageWin(const SpinResult& result, const WinRules& rules) {
  const Coins counted = CountedWin(result, rules.winCoinsType);
  Coins first = counted;
  Coins shareOfRun = result.totalWinCoin;
  if (rules.beforeMultipliers) {
    first = rules.winCoinsType == ResultWincoinsType::ALL
                ? result.totalOriWinCoin
                : result.totalOriWinCoinExceptNotExistLine;
    shareOfRun = counted;
  }
  if (rules.runTotal) first = CoinsLessPlus(*rules.runTotal, shareOfRun, first);
  // Only a first report made before the multipliers lacks their gain.
  const Coins gain = CoinsLess(result.totalWinCoin, result.totalOriWinCoin);
  // With the same numbers in a run, the first box is 400, the gain is 100 and the second box is
  // 500.
  const Coins second = rules.beforeMultipliers ? first + gain : first;
  return {.first = {result.totalOriWinCoin, first}, .second = {result.totalWinCoin, second}};
}

int WinTierOf(Coins win, std::span<const Coins> thresholds) {
  for (auto tier = static_cast<int>(thresholds.size()); tier > 0; --tier) {
    // A win equal to a threshold stays below it: with 10, 20 and 30, a win of 20 is tier 1.
    if (win > thresholds[tier - 1]) return tier;
  }
  return 0;
}

}  // namespace lumora
