#pragma once

#include <optional>

#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {

// What the top bar's counters say; the wallet's amounts where there is no counter to be seen. None
// unless a player is in the lobby or in a game.
std::optional<sandbox::Balance> ShownBalance();

// Waits until nothing is in flight or flying in, and the counters and the wallet hold the ledger's
// coins and gems. In a game it may change the bet for that, which settles the spins that were sent
// ahead or predefined.
void ExpectSettled(Session& session);

// In a game whose wallet differs from the ledger, changes the bet, whose answer tells the balance
// again. Faults may have spoiled it into another amount that no client can tell from a true one.
void AskForTheBalance(Session& session);

}  // namespace lumora::autoplay
