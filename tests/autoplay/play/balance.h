#pragma once

#include <optional>
#include <vector>

#include "platform/base/coins.h"
#include "tests/autoplay/rig/session.h"

namespace lumora::autoplay {

// What the top bar's counters say; the wallet's amounts where there is no counter to be seen. None
// unless a player is in the lobby or in a game.
std::optional<sandbox::Balance> ShownBalance();

// What the shown balance may lack of the ledger's before an answer tells it again.
struct Shortfall {
  bool gems = false;          // Any gems, never more than the ledger holds.
  std::vector<Coins> stakes;  // Coins: these stakes, each wholly or not at all.
};

// Waits until nothing is in flight or flying in, and the counters and the wallet hold the ledger's
// coins and gems, or lack only what `excused` allows. In a game it may change the bet for that,
// which settles the spins that were sent ahead or predefined.
void ExpectSettled(Session& session, const Shortfall& excused = {});

// Whether the wallet holds the ledger's coins and gems. Faults may have spoiled the balance of a
// login into another amount that no client can tell from a true one; the lobby tells it again.
bool WalletHoldsTheLedger(Session& session);

}  // namespace lumora::autoplay
