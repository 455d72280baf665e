#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sandbox/slots/paylines.h"

namespace lumora::sandbox {

// Symbol ids, row by row from the top left, as "syms" sends them.
using Board = std::vector<int>;
using SymbolSet = std::set<int>;
// Wins are counted in line bets until they are sent.
using LineBets = uint64_t;

inline constexpr char kNormalMode[] = "normal";
inline constexpr char kFreeSpinMode[] = "freespin";

// What the dealer needs to know about a game.
struct Machine {
  // A line pays for an unbroken run of these symbols, in any mixture, from the first reel on.
  struct PayRule {
    SymbolSet symbols;
    std::vector<LineBets> byLength;  // From a run of 0 to one across all reels.
  };
  // Keeps symbols that start a feature from doing so by chance.
  struct Limit {
    SymbolSet symbols;
    int most = 0;
  };
  using Strip = std::vector<int>;  // From the top down.

  int reels = 0;
  int rows = 0;
  SymbolSet symbols;
  std::map<int, int> wilds;                          // The multiplier of each, mostly 1.
  std::map<int, std::vector<int>> mysteries;         // What each may turn into.
  std::map<std::string, std::vector<Strip>> strips;  // By mode.
  bool wildsAddUp = false;                           // Instead of multiplying each other.
  std::vector<Payline> paylines;
  std::vector<PayRule> paytable;
  std::vector<Limit> limits;
  // Not noexcept, so that the map keeps each column's hash beside it and compares those first.
  struct ColumnHash {
    size_t operator()(const Board& column) const {
      size_t hash = column.size();
      for (const int symbol : column) hash = (hash ^ static_cast<unsigned>(symbol)) * kPrime;
      return hash;
    }
    static constexpr size_t kPrime = 0x100000001b3;
  };
  using Neighbours = std::unordered_map<Board, int, ColumnHash>;
  // Of each reel of a mode, by column, how many limited symbols lie beside it on the strip, once
  // for each place where the strip holds that column and each limit that names them. The dealer
  // counts them the first time it deals the mode, as the strips never change; the server takes
  // one request at a time.
  mutable std::map<std::string, std::vector<Neighbours>, std::less<>> neighbours;
  // Of each reel of a mode, the fewest of those that a column within the limits has, by how many
  // of each limit's symbols the board may hold; -1 for a reel not yet counted. Kept for the same
  // reason.
  mutable std::map<std::pair<std::string, std::vector<int>>, std::vector<int>> leastBeside;

  // The paytable, the wilds and the limits by the place of each symbol id, which the dealer makes
  // the first time it weighs a board, as they never change either. Ids that lie close together
  // have their places from `lowest` on; ids spread far apart (flags such as 4194304) would make
  // such lists megabytes long, and have the places of `ids` instead.
  struct SymbolIndex {
    int lowest = 0;
    size_t span = 0;                        // How many places each list holds.
    std::vector<int> ids;                   // In order, where places are not counted from `lowest`.
    std::vector<uint8_t> isWild;            // Of each id.
    std::vector<int> wild;                  // Of each wild id, its multiplier.
    std::vector<uint8_t> named;             // Of each rule in turn, whether it names each id.
    std::vector<std::vector<int>> rulesOf;  // Of each id, the rules that name it.
    LineBets noRun = 0;                     // The most that a rule pays for a run of none.
    std::vector<uint8_t> limited;           // Of each limit in turn, whether it names each id.
  };
  mutable std::optional<SymbolIndex> symbolIndex;

  int Cells() const { return reels * rows; }
};

}  // namespace lumora::sandbox
