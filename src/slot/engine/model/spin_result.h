#pragma once

#include <cstdint>
#include <string>

#include "platform/base/coins.h"
#include "platform/base/json.h"
#include "slot/engine/model/board.h"
#include "slot/engine/model/payline_hit_info.h"

namespace lumora {

// A game's own payload. Absent when the answer has none or an empty one.
using Extras = SharedList<int64_t>;
// Progressive jackpot amounts.
using Progs = SharedList<Coins>;

// One spin answer. Copies have their own numbers and share their lists.
struct SpinResult {
  int kind = 0;
  uint64_t ts = 0;                      // The server's time stamp, which identifies the spin.
  SharedList<SharedList<int>> symbols;  // By reel, each from the top row down.
  std::string version;
  Progs progs;
  int freeGame = 0;
  int freeKind = 0;
  int freeSpin = 0;   // Awarded in the run.
  int freeIndex = 0;  // Played in the run.
  int respin = 0;
  bool reflag = false;
  int fiveKind = 0;
  int jackpot = 0;

  Coins totalEarnCoin = 0;  // Every pay.
  Coins totalJackpotCoin = 0;
  Coins totalWinCoin = 0;                    // Every pay but the jackpots.
  Coins totalWinCoinExceptNotExistLine = 0;  // Of those, the paylines and the included lines.
  Coins totalOriWinCoin = 0;                 // The last two before multipliers.
  Coins totalOriWinCoinExceptNotExistLine = 0;

  SharedList<PaylineHitInfo> paylineHitDataList;
  RowsByReel hitReelIndexList;                    // Absent when no pay names a cell.
  RowsByReel hitReelIndexListExceptNotExistLine;  // The cells that a payline named first.

  Extras extras;
  std::string earn;
  Coins coin = 0;
  Json json;  // The whole answer.

  // The id in a cell whose row counts from the bottom, as on the reels.
  int& SymbolAt(SymbolCoord cell) const {
    const SharedList<int>& column = symbols[cell.col];
    return column[column.size() - 1 - cell.row];
  }

  bool IsNull() const { return ts == 0; }
  bool operator==(const SpinResult& other) const { return ts == other.ts; }
};

// Tells a new result from the last one in a stream of results.
struct SpinResultComparer {
  static bool Equals(const SpinResult& a, const SpinResult& b) {
    return a.ts == b.ts && a.coin == b.coin && a.totalEarnCoin == b.totalEarnCoin;
  }
  static int Hash(const SpinResult& result) { return result.kind ^ static_cast<int>(result.ts); }
};

}  // namespace lumora
