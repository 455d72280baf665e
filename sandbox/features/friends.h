#pragma once

#include <vector>

#include "sandbox/core/call.h"
#include "sandbox/features/regulars.h"

// A player starts without friends, and with requests from the first few regulars. A regular accepts
// any request at once, and has one gift to give and one to take each day.
namespace lumora::sandbox {

inline constexpr int kMostFriends = 15;
inline constexpr int kFirstRequests = 4;
inline constexpr Coins kFriendGift = 25'000;

std::vector<Regular> FriendsOf(Player& player);
// Refuses the request when the player's list is full.
void Befriend(Player& player, const Regular& regular);

}  // namespace lumora::sandbox
