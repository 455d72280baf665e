/*
 * Computes the winning cells of a result, the decoy prize multiples and the reveal order of the
 * jackpot board from the arguments alone. The hit list is built in two passes, first from the pays
 * and then, on a multiplied win, from the double wilds on the reels.
 */
#include "games/slot84/slot84_rules.h"

#include <algorithm>
#include <array>

#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {
namespace {

constexpr int kScatterLine = -1;
constexpr int kDoubleWildLine = -5;
constexpr int kJackpotTypes = 4;
constexpr int kMostTakenHere = 3;  // From the front of the order.

struct Decoy {
  int below;  // Draws under this, and above the last row's, give the multiple.
  Coins multiple;
};
// The first row whose limit exceeds the draw wins, so limits must ascend. Draws 0 to 4 give 625, 5
// to 24 give 575, and the 700 draws from 780 to 1479 give 250.
constexpr std::array<Decoy, 7> kDecoys = {
    {{5, 625}, {25, 575}, {55, 500}, {380, 375}, {580, 325}, {780, 300}, {kDecoyDraws, 250}}};

bool Holds(const std::vector<int>& rows, int row) { return std::ranges::count(rows, row) > 0; }

}  // namespace

RowsByReel Slot84HitList(const SpinResult& result, int reelCount, int doubleWildId) {
  const auto hits = RowsByReel::OfSize(reelCount);
  bool added = false;
  bool doubleWildSeen = false;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    const RowsByReel& cells = pay.reelPositionList;
    for (int reel = 0; reel < cells.size() && reel < reelCount; ++reel) {
      for (const int row : cells[reel]) {
        if (Holds(hits[reel], row)) continue;
        if (pay.line != kScatterLine) {
          hits[reel].push_back(row);
          added = true;
        }
        if (pay.line == kDoubleWildLine) doubleWildSeen = true;
      }
    }
  }
  // Scatter cells never set `added`, so scatters alone end here with no list.
  if (!added || (doubleWildSeen && result.paylineHitDataList.size() == 1)) return {};
  if (result.totalWinCoin == result.totalOriWinCoin) return hits;

  // The result's columns run from the top row down, and the rows of a hit list from the bottom.
  for (int reel = 0; reel < reelCount && reel < result.symbols.size(); ++reel) {
    const SharedList<int>& column = result.symbols[reel];
    for (int fromTop = 0; fromTop < column.size(); ++fromTop) {
      // In a column of three, the top symbol at index 0 becomes row 2 and the bottom one row 0.
      const int row = column.size() - 1 - fromTop;
      if (column[fromTop] == doubleWildId && !Holds(hits[reel], row)) hits[reel].push_back(row);
    }
  }
  return hits;
}

Coins Slot84DecoyMultiple(int draw) {
  for (const Decoy& decoy : kDecoys) {
    if (draw < decoy.below) return decoy.multiple;
  }
  return kDecoys.back().multiple;
}

std::vector<int> Slot84RevealOrder(int jackpotType) {
  return MakeMatchThreeQueue(jackpotType, kJackpotTypes, kMostTakenHere);
}

}  // namespace lumora
