/*
 * Takes an order for a round, if the form holds one, before it reads the balance and the last
 * round, and turns a std::exception from any of these steps into a 400 that carries its text.
 */
#include "sandbox/backstage.h"

#include <exception>

namespace lumora::sandbox {

Response ServeBackstage(Sandbox& sandbox, const Request& request) {
  constexpr int kBadRequest = 400;
  try {
    if (request.form.contains("deal")) {
      // `stoi` throws when "kind" does not start with a number or is too large for an int.
      sandbox.DealNext(std::stoi(request.form.at("kind")), request.form.at("deal"));
    }
    const Balance balance = sandbox.GetBalance();
    const std::optional<DealtRound> round = sandbox.LastRound();
    const Json answer = JsonObject{{"coins", balance.coins},
                                   {"gems", balance.gems},
                                   {"round", round ? round->ToJson() : Json()}};
    return {.body = answer.Dump()};
  } catch (const std::exception& failure) {
    return {.status = kBadRequest, .contentType = "text/plain", .body = failure.what()};
  }
}

}  // namespace lumora::sandbox
