#pragma once

#include <vector>

#include "sandbox/slots/game.h"

namespace lumora::sandbox {

class Chance;

// A step once it has been dealt at a bet.
struct Outcome {
  Board board;
  Board overlay;
  JsonArray pays;  // As they are sent.
  Coins lineWin = 0;
  Coins bonusWin = 0;    // Of the special pays that name no jackpot,
  Coins jackpotWin = 0;  // and of those that do.

  Coins Win() const { return lineWin + bonusWin + jackpotWin; }
};

struct Situation {
  Coins lineBet = 0;
  std::string mode = kNormalMode;
  Board lastBoard;  // With its overlay.
};

Outcome DealStep(const Game& game, const Step& step, const Situation& situation, Chance& chance);

// Line bets and jackpots in the extras are coins at `lineBet`.
std::vector<int64_t> ExtraValues(const Game& game, const std::vector<Extra>& extras,
                                 const Outcome& outcome, Coins lineBet);

}  // namespace lumora::sandbox
