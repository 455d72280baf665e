#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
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
  // Of each reel of a mode, by column, how many limited symbols lie beside it on the strip, once
  // for each place where the strip holds that column and each limit that names them. The dealer
  // counts them the first time it deals the mode, as the strips never change; the server takes
  // one request at a time.
  mutable std::map<std::string, std::vector<std::map<Board, int>>, std::less<>> neighbours;

  int Cells() const { return reels * rows; }
};

}  // namespace lumora::sandbox
