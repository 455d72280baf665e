/*
 * Looks for a round in order: one ordered for the game, then a one-in-N draw with a weighted pick,
 * and else the plain round. Orders and the last dealt record are kept in the player's state.
 */
#include "sandbox/slots/round_choice.h"

namespace lumora::sandbox {
namespace {

constexpr char kOrders[] = "orderedRounds";
constexpr char kRecord[] = "dealtRound";

const Round* TakeOrderedRound(Player& player, const Game& game) {
  Json& orders = player.State(kOrders);
  const std::string kind = std::to_string(game.kind);
  const Round* round = game.FindRound(orders[kind].AsString());
  // The order is spent even when the game has no round of that name; ChooseRound then goes on to
  // chance.
  orders.Erase(kind);
  return round;
}

}  // namespace

void OrderRound(Player& player, int kind, const std::string& round) {
  player.State(kOrders).Set(std::to_string(kind), round);
}

const Round& ChooseRound(Call& call, const Game& game) {
  if (const Round* ordered = TakeOrderedRound(call.player, game)) return *ordered;
  if (!call.chance.OneIn(call.settings.roundOneIn)) return game.plain;
  std::vector<const Round*> lots;
  // Weights 3 and 1 fill four lots, three of them with the first round; weight 0 adds none.
  for (const Round& round : game.rounds) lots.insert(lots.end(), round.weight, &round);
  return lots.empty() ? game.plain : *call.chance.Pick(lots);
}

std::optional<DealtRound> LastDealtRound(Player& player) {
  const Json& record = player.State(kRecord);
  if (record.IsNull()) return std::nullopt;
  return DealtRound::FromJson(record);
}

void SetLastDealtRound(Player& player, const DealtRound& round) {
  player.State(kRecord) = round.ToJson();
}

}  // namespace lumora::sandbox
