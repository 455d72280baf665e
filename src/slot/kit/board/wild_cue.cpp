/*
 * Picks the wilds that a landed reel should light. `RowsToLookAt` turns the result's hits and the
 * rule into rows, `WildsToCue` keeps the wilds found there, and `LightWilds` sets their state as
 * well.
 */
#include "slot/kit/board/wild_cue.h"

#include <numeric>

namespace lumora {
namespace {

std::vector<int> AllRows(const Reel& reel) {
  std::vector<int> rows(reel.activeSymbolCount());
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

std::vector<int> RowsToLookAt(const Reel& reel, const SpinResult& result, const WildCueRule& rule) {
  const RowsByReel& hits = result.hitReelIndexList;
  const std::vector<int> paying = hits.Get(reel.index());
  // `unpaidReelAsUnpaidBoard` sends a reel without paying cells to the `firstReels` test below,
  // even when other reels pay.
  const bool boardPays =
      static_cast<bool>(hits) && !(rule.unpaidReelAsUnpaidBoard && paying.empty());
  if (boardPays) return rule.wholeReelOnPayingBoard ? AllRows(reel) : paying;
  // With `firstReels` 2, reels 0 and 1 give all their rows and reel 2 gives none.
  return reel.index() < rule.firstReels ? AllRows(reel) : std::vector<int>{};
}

}  // namespace

std::vector<Ref<Symbol>> WildsToCue(const Reel& reel, const SpinResult& result,
                                    const std::function<bool(int)>& isWild,
                                    const WildCueRule& rule) {
  std::vector<Ref<Symbol>> wilds;
  for (const int row : RowsToLookAt(reel, result, rule)) {
    const Ref<Symbol> symbol = reel.FindSymbol(row);
    // A row for which `FindSymbol` gives nothing is skipped before its id is read.
    if (symbol && isWild(symbol->ID())) wilds.push_back(symbol);
  }
  return wilds;
}

std::vector<Ref<Symbol>> LightWilds(const Reel& reel, const SpinResult& result,
                                    const std::function<bool(int)>& isWild,
                                    const WildCueRule& rule) {
  std::vector<Ref<Symbol>> wilds = WildsToCue(reel, result, isWild, rule);
  for (const Ref<Symbol>& wild : wilds) wild->SetState(rule.state);
  return wilds;
}

}  // namespace lumora
