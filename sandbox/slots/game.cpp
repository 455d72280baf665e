/*
 * Looks up a game's named rounds and works out what a player may bet and what the jackpots are
 * worth. Bets come in ranges that open with the player's level, built afresh on each call from two
 * fixed ladders. Jackpots are held in line bets and become coins when multiplied by the chosen
 * bet.
 */
#include "sandbox/slots/game.h"

#include <array>

namespace lumora::sandbox {
namespace {

// Each range begins with the bets of the one before, so a level-up keeps the chosen bet in place.
constexpr std::array<Coins, 12> kLineBets{10,   20,   50,   100,    200,    500,
                                          1000, 2000, 5000, 10'000, 20'000, 50'000};
constexpr std::array<Coins, 8> kHighRollerLineBets{10'000,  20'000,  50'000,    100'000,
                                                   200'000, 500'000, 1'000'000, 2'000'000};
constexpr int kNoFurtherRange = 1000;

}  // namespace

// The result points into `rounds`, so it must not outlive a change to that vector. It is null when
// no name matches; `plain` is not searched.
const Round* Game::FindRound(std::string_view round) const {
  for (const Round& candidate : rounds) {
    if (candidate.name == round) return &candidate;
  }
  return nullptr;
}

std::vector<BetRange> Game::BetRanges() const {
  if (IsHighRoller()) {
    return {{1, kNoFurtherRange, {kHighRollerLineBets.begin(), kHighRollerLineBets.end()}, 0}};
  }
  const auto lowest = [](size_t count) {
    return std::vector<Coins>(kLineBets.begin(), kLineBets.begin() + count);
  };
  // firstIndex counts within the shortened list: 3 is a bet of 100, 4 is 200 and 6 is 1000.
  return {
      {.minLevel = 1, .unlockLevel = 10, .lineBets = lowest(8), .firstIndex = 3},
      {.minLevel = 10, .unlockLevel = 50, .lineBets = lowest(10), .firstIndex = 4},
      {.minLevel = 50, .unlockLevel = kNoFurtherRange, .lineBets = lowest(12), .firstIndex = 6},
  };
}

BetRange Game::BetsFor(int level) const {
  const std::vector<BetRange> ranges = BetRanges();
  for (const BetRange& range : ranges) {
    // The ranges ascend and unlockLevel is exclusive, so the first match is the right one: level
    // 10 fails 10 < 10 and gets the second range. A level of 1000 or more matches none and falls
    // through to the last.
    if (level < range.unlockLevel) return range;
  }
  return ranges.back();
}

std::vector<Coins> Game::JackpotsAt(Coins lineBet) const {
  std::vector<Coins> amounts;
  for (const LineBets jackpot : jackpots) amounts.push_back(jackpot * lineBet);
  return amounts;
}

}  // namespace lumora::sandbox
