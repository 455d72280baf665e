/*
 * Reads symbols off the reels and ids off a spin's result. `VisibleSymbols` does the walking for
 * one reel, and the whole-board scan, `ShowsSymbol` and `LightScatters` build on it. The counts
 * over a result share `CountCellsOfResult` and differ only in the test that they pass to it.
 */
#include "slot/kit/board/visible_symbols.h"

#include <algorithm>

namespace lumora {

std::vector<SymbolInCell> VisibleSymbols(const Reel& reel, Scan scan) {
  const int margin = scan.innerRowsOnly ? 1 : 0;
  // A reel without hidden rows cannot shift, so it is scanned as usual.
  const int shift = scan.fromHiddenRowBelow ? std::min(reel.extraSymbolCount(), 1) : 0;
  std::vector<SymbolInCell> symbols;
  // With five rows shown, the plain scan takes rows 0 to 4, the inner one 1 to 3, and the one from
  // the hidden row -1 to 3.
  for (int row = margin - shift; row < reel.activeSymbolCount() - margin - shift; ++row) {
    // The full list starts with the hidden rows below: with one of them, row -1 is at index 0 and
    // row 0 at index 1.
    const int index = row + reel.extraSymbolCount();
    if (index < 0 || index >= reel.SymbolListCount()) continue;
    // A hidden row is read from the full list, so `includeSticky` has no bearing on it.
    Symbol& symbol = row < 0 ? reel.GetSymbolIncludeExtraSymbols(index)
                             : reel.GetSymbol(row, scan.includeSticky);
    symbols.push_back({{reel.index(), row}, symbol});
  }
  if (scan.fromTop) std::ranges::reverse(symbols);
  return symbols;
}

std::vector<SymbolInCell> VisibleSymbols(const ReelController& reels, Scan scan) {
  std::vector<SymbolInCell> symbols;
  for (const Ref<Reel>& reel : reels.Reels()) {
    std::ranges::move(VisibleSymbols(*reel, scan), std::back_inserter(symbols));
  }
  return symbols;
}

bool ShowsSymbol(const Reel& reel, int id, Scan scan) {
  return std::ranges::any_of(VisibleSymbols(reel, scan),
                             [id](const SymbolInCell& each) { return each.symbol->ID() == id; });
}

void LightScatters(const ReelController& reels, bool withWilds) {
  for (const auto& [cell, symbol] : VisibleSymbols(reels, {.includeSticky = true})) {
    if (symbol->scatter || (withWilds && symbol->wild)) symbol->SetState(SymbolState::HIT);
  }
}

std::vector<int> ReelsOfSymbol(const SpinResult& result, int id) {
  std::vector<int> reels;
  for (int reel = 0; reel < result.symbols.size(); ++reel) {
    // An id found once on reel 0 and twice on reel 2 gives 0, 2, 2.
    reels.insert(reels.end(), std::ranges::count(result.symbols[reel], id), reel);
  }
  return reels;
}

namespace {

template <typename Counts>
int CountCellsOfResult(const std::optional<SpinResult>& result, const ReelController& reels,
                       int lastReel, Counts counts) {
  if (!result) return 0;
  int count = 0;
  for (int reel = 0; reel <= lastReel && reel < reels.GetCount(); ++reel) {
    const SharedList<int> column = result->symbols.Get(reel);
    // The shorter of the two bounds the loop, so neither a short column nor one with more rows
    // than the reel shows is misread.
    const int rows = std::min(reels.GetReel(reel).activeSymbolCount(), column.size());
    for (int row = 0; row < rows; ++row) count += counts(column[row]) ? 1 : 0;
  }
  return count;
}

}  // namespace

int CountInResult(const std::optional<SpinResult>& result, const ReelController& reels,
                  int lastReel, int mask) {
  // With mask 6, ids 2, 4 and 12 count, and 8 does not.
  return CountCellsOfResult(result, reels, lastReel, [mask](int id) { return (id & mask) != 0; });
}

int CountInResult(const std::optional<SpinResult>& result, const ReelController& reels,
                  int lastReel, IdRange ids) {
  return CountCellsOfResult(result, reels, lastReel,
                            [ids](int id) { return id >= ids.first && id <= ids.last; });
}

}  // namespace lumora
