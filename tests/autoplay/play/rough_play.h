#pragma once

#include <functional>
#include <string>

#include "sandbox/slots/dealt_round.h"
#include "tests/autoplay/rig/session.h"

// Play on a network that goes wrong. Nothing is expected of it but that the client neither reports
// a fault nor hangs, can be played again once the faults stop, and after the next login shows the
// ledger's balance and has no purchase left unsettled.
namespace lumora::autoplay {

// Answers alerts, and goes back into the game whenever it is thrown out. With a `round`, each spin
// deals that, and wherever the round offers a choice the player makes the one that `way` takes,
// as the round deals no other. Gives the most answers that one of the round's runs was seen to
// take.
int PlayRoughly(Session& session, int kind, int spins, const std::string& round,
                const sandbox::Way& way = {});
// The same, but the client is killed and launched into the game again in each run of the round:
// after its trigger, at each choice, and once more in the middle of a run that takes this many
// answers.
void PlayRoughlyWithRestarts(Session& session, int kind, int spins, const std::string& round,
                             const sandbox::Way& way, int answers);
// Follows the journey as far as it can be followed.
void TravelRoughly(Session& session, const std::function<void()>& journey);

}  // namespace lumora::autoplay
