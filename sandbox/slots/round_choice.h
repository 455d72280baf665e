#pragma once

#include <optional>
#include <string>

#include "sandbox/core/call.h"
#include "sandbox/slots/dealt_round.h"
#include "sandbox/slots/game.h"

// Which round a spin deals, and the record of the last one that was dealt.
namespace lumora::sandbox {

// Makes `round` the next one of that game, in place of an earlier order.
void OrderRound(Player& player, int kind, const std::string& round);

// The round that was ordered, now and then one by chance, and else the game's plain spin.
const Round& ChooseRound(Call& call, const Game& game);

std::optional<DealtRound> LastDealtRound(Player& player);
void SetLastDealtRound(Player& player, const DealtRound& round);

}  // namespace lumora::sandbox
