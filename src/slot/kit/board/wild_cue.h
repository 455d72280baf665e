#pragma once

#include <functional>
#include <vector>

#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel.h"

// The wilds that a reel lights as it lands: those in its paying cells, or, on a board where no pay
// names a cell, any on the first reels.
//
//   for (const Ref<Symbol>& wild : LightWilds(reel, model->spinResult, OfRole(*this, Wild))) ...
namespace lumora {

struct WildCueRule {
  // On a board that pays, every row of the reel is looked at, not only its paying ones.
  bool wholeReelOnPayingBoard = false;
  // A reel without a paying cell is looked at as if nothing on the board paid.
  bool unpaidReelAsUnpaidBoard = false;
  int firstReels = 2;  // The reels that look on a board where nothing pays.
  SymbolState state = SymbolState::ETC_1;
};

// The wilds of `reel` that the rule picks for `result`, lowest row first. A reel that the hit list
// does not reach has no paying cell.
std::vector<Ref<Symbol>> WildsToCue(const Reel& reel, const SpinResult& result,
                                    const std::function<bool(int)>& isWild,
                                    const WildCueRule& rule = {});
// The same, each set to the rule's state.
std::vector<Ref<Symbol>> LightWilds(const Reel& reel, const SpinResult& result,
                                    const std::function<bool(int)>& isWild,
                                    const WildCueRule& rule = {});

}  // namespace lumora
