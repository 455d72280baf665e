/*
 * Converts a round's progress to JSON and rebuilds an equal round from it. The two directions are
 * tied together by nothing but the key names, so a field added or renamed in one has to change in
 * the other too, or it is lost on the way back.
 */
#include "sandbox/slots/dealt_round.h"

#include "sandbox/core/json_tools.h"

namespace lumora::sandbox {

Json DealtRound::ToJson() const {
  JsonArray seen;
  for (const Sight& sight : sights) {
    seen.push_back(JsonObject{{"answer", sight.answer},
                              {"popup", sight.popup},
                              {"amounts", sight.amounts},
                              {"endsRun", sight.endsRun}});
  }
  // The state goes out as its number (Running 0, Finished 1, Dropped 2), so reordering the
  // enumerators would change the meaning of rounds already stored.
  return JsonObject{{"kind", kind},
                    {"name", name},
                    {"state", static_cast<int>(state)},
                    {"answers", answers},
                    {"sights", seen},
                    {"winBox", winBox},
                    {"choices", choices},
                    {"awaitsChoice", awaitsChoice}};
}

DealtRound DealtRound::FromJson(const Json& json) {
  DealtRound round{.kind = IntOf(json["kind"]),
                   .name = json["name"].AsString(),
                   .state = static_cast<State>(json["state"].AsInt()),
                   .answers = IntOf(json["answers"]),
                   .awaitsChoice = json["awaitsChoice"].AsBool(),
                   .winBox = static_cast<uint64_t>(json["winBox"].AsInt())};
  // Appending in stored order matters, as the sights are kept in the order of the answers that
  // bring them.
  for (const Json& stored : json["sights"].Items()) {
    Sight sight{IntOf(stored["answer"]), stored["popup"].AsString()};
    sight.endsRun = stored["endsRun"].AsBool();
    for (const Json& amount : stored["amounts"].Items()) sight.amounts.push_back(amount.AsInt());
    round.sights.push_back(std::move(sight));
  }
  for (const Json& choice : json["choices"].Items()) round.choices.push_back(IntOf(choice));
  return round;
}

}  // namespace lumora::sandbox
