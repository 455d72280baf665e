#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// Sends an entry of "popups", such as {"type": "coinshop"}, with the player's next answer. One
// whose "scene" is "Lobby" waits for an answer after which the lobby shows its popups.
void QueuePopup(Player& player, Json popup);

// Moves the popups that are due into the answer.
void DeliverPopups(Call& call);

}  // namespace lumora::sandbox
