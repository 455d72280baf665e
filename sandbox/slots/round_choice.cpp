#include "sandbox/slots/round_choice.h"

#include "sandbox/core/json_tools.h"

namespace lumora::sandbox {
namespace {

constexpr char kOrders[] = "orderedRounds";
constexpr char kRecord[] = "dealtRound";

const Round* TakeOrderedRound(Player& player, const Game& game) {
  Json& orders = player.State(kOrders);
  const std::string kind = std::to_string(game.kind);
  const Round* round = game.FindRound(orders[kind].AsString());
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
  for (const Round& round : game.rounds) lots.insert(lots.end(), round.weight, &round);
  return lots.empty() ? game.plain : *call.chance.Pick(lots);
}

std::optional<DealtRound> LastDealtRound(Player& player) {
  const Json& record = player.State(kRecord);
  if (record.IsNull()) return std::nullopt;
  DealtRound round{.kind = IntOf(record["kind"]),
                   .name = record["name"].AsString(),
                   .state = static_cast<DealtRound::State>(record["state"].AsInt()),
                   .answers = IntOf(record["answers"])};
  for (const Json& stored : record["sights"].Items()) {
    Sight sight{IntOf(stored["answer"]), stored["popup"].AsString()};
    for (const Json& amount : stored["amounts"].Items()) sight.amounts.push_back(amount.AsInt());
    round.sights.push_back(std::move(sight));
  }
  return round;
}

void SetLastDealtRound(Player& player, const DealtRound& round) {
  JsonArray sights;
  for (const Sight& sight : round.sights) {
    sights.push_back(
        JsonObject{{"answer", sight.answer}, {"popup", sight.popup}, {"amounts", sight.amounts}});
  }
  player.State(kRecord) = JsonObject{{"kind", round.kind},
                                     {"name", round.name},
                                     {"state", static_cast<int>(round.state)},
                                     {"answers", round.answers},
                                     {"sights", sights}};
}

}  // namespace lumora::sandbox
