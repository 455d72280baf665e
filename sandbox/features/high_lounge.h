#pragma once

#include <vector>

#include "platform/base/coins.h"

namespace lumora::sandbox {

class Catalogue;
struct Game;

// High-roller editions that stand together in their lounge.
struct HighGroup {
  // The odd groups link up to three games by a jackpot; the even ones hold a single game.
  bool IsLinked() const { return id % 2 == 1; }
  // Grand, major, minor and mini.
  std::vector<Coins> LinkJackpot() const;

  int id = 0;  // From 1. It names the group's skin in the bundle "highslotlistskin".
  std::vector<const Game*> games;
};

std::vector<HighGroup> HighGroups(Catalogue& games);

// The total bets at which a game of a linked group can be entered, from the lowest.
std::vector<Coins> EntryBets(const Game& game);

}  // namespace lumora::sandbox
