#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/coins.h"
#include "sandbox/slots/round.h"

namespace lumora::sandbox {

// A kind above this is the high-roller edition of the game whose kind is that much lower.
inline constexpr int kHighRollerOffset = 1000;

// In total bets.
inline constexpr int kBigWin = 10;
inline constexpr int kHugeWin = 25;
inline constexpr int kMegaWin = 50;

struct BetRange {
  int minLevel = 0;
  int unlockLevel = 0;  // Of the next range.
  std::vector<Coins> lineBets;
  int firstIndex = 0;

  Coins FirstBet() const { return lineBets[firstIndex]; }
};

struct Game {
  int kind = 0;
  std::string name;
  bool hasHighRollerEdition = false;
  Machine machine;
  std::vector<LineBets> jackpots;
  Round plain;  // An ordinary spin: a round of one answer, and without a name.
  std::vector<Round> rounds;
  std::vector<std::string> untapped;  // Of every round, with those of its own.
  // Keys that are sent as they stand: with the catalogue entry, on entering and with the bet.
  Json tile;
  Json enter;
  Json bet;

  bool IsHighRoller() const { return kind > kHighRollerOffset; }
  const Round* FindRound(std::string_view round) const;

  std::vector<BetRange> BetRanges() const;
  BetRange BetsFor(int level) const;
  Coins TotalBet(Coins lineBet) const { return lineBet * machine.paylines.size(); }
  std::vector<Coins> JackpotsAt(Coins lineBet) const;
};

}  // namespace lumora::sandbox
