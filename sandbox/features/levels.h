#pragma once

#include "sandbox/core/call.h"

// Every coin that is bet is a point of experience.
namespace lumora::sandbox {

inline constexpr int kHighestLevel = 1000;

int LevelOf(Player& player);
// Puts the player at the beginning of a level, without its reward.
void SetLevel(Player& player, int level);
// The player's next paid spin reaches the next level.
void BringToEndOfLevel(Player& player);

}  // namespace lumora::sandbox
