#include "slot/engine/machine/win_amounts.h"

namespace lumora {

Coins CountedWin(const SpinResult& result, ResultWincoinsType winCoinsType) {
  return winCoinsType == ResultWincoinsType::ALL ? result.totalWinCoin
                                                 : result.totalWinCoinExceptNotExistLine;
}

WinAmounts CalcWinAmounts(const SpinResult& result, const WinRules& rules) {
  const bool allPays = rules.winCoinsType == ResultWincoinsType::ALL;
  Coins instant = allPays ? result.totalEarnCoin : result.totalWinCoinExceptNotExistLine;
  Coins shareOfRun = result.totalEarnCoin;
  if (rules.beforeMultipliers) {
    instant = allPays ? result.totalOriWinCoin : result.totalOriWinCoinExceptNotExistLine;
    shareOfRun = CountedWin(result, rules.winCoinsType);
  }
  return {instant, rules.runTotal ? *rules.runTotal - shareOfRun + instant : instant};
}

}  // namespace lumora
