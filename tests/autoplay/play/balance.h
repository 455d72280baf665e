#pragma once

#include <optional>

#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {

// What the top bar's counters say; the wallet's amounts where there is no counter to be seen. None
// unless a player is in the lobby or in a game.
std::optional<sandbox::Balance> ShownBalance();

// Waits until nothing is in flight or flying in, and the counters and the wallet hold the ledger's
// coins and gems (or fewer gems, where `gemsMayFallShort`). In a game it may change the bet for
// that, which settles the spins that were sent ahead or predefined.
void ExpectSettled(Session& session, bool gemsMayFallShort = false);

// Whether the wallet holds the ledger's coins and gems. Faults may have spoiled the balance of a
// login into another amount that no client can tell from a true one; the lobby tells it again.
bool WalletHoldsTheLedger(Session& session);

}  // namespace lumora::autoplay
