#pragma once

#include <optional>
#include <vector>

#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"

// Reading and marking what the reels show.
//
//   for (const auto& [cell, symbol] : VisibleSymbols(reel)) ...
namespace lumora {

struct SymbolInCell {
  SymbolCoord cell;
  Ref<Symbol> symbol;
};

struct Scan {
  bool fromTop = false;
  bool includeSticky = false;  // A row's sticky symbol stands for the reel's own.
  bool innerRowsOnly = false;  // Without the lowest and the highest row.
  // From the hidden row below the reel, as many positions as the reel shows: its top row is left
  // out (that cell's row is -1 for the hidden one).
  bool fromHiddenRowBelow = false;
};

std::vector<SymbolInCell> VisibleSymbols(const Reel& reel, Scan scan = {});
// Reel after reel, from the left.
std::vector<SymbolInCell> VisibleSymbols(const ReelController& reels, Scan scan = {});

bool ShowsSymbol(const Reel& reel, int id, Scan scan = {});

// Sets every symbol with the scatter flag (or, `withWilds`, the wild flag) to `HIT`, sticky ones
// included, and leaves the others.
void LightScatters(const ReelController& reels, bool withWilds = false);

// The reel of each cell of the result that holds `id`: a reel with two of them is listed twice.
std::vector<int> ReelsOfSymbol(const SpinResult& result, int id);

// Ids from `first` to `last`, both included: a family of symbols that are not single bits.
struct IdRange {
  int first = 0;
  int last = 0;
};

// The cells of the result on reels 0 to `lastReel`, each reel up to the rows it shows, as the
// server sent them, whose id shares a bit with `mask` (or lies in `ids`). 0 without a result.
int CountInResult(const std::optional<SpinResult>& result, const ReelController& reels,
                  int lastReel, int mask);
int CountInResult(const std::optional<SpinResult>& result, const ReelController& reels,
                  int lastReel, IdRange ids);

}  // namespace lumora
