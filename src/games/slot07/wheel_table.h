#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/node.h"

// The prize wheel's segments. A wheel result is the value of one: a coin prize, which is positive,
// a jackpot, or free spins.
namespace lumora::slot7_wheel {

inline constexpr float kTurnSeconds = 8.2f;

// The jackpot's index into `progs`.
std::optional<int> JackpotTypeOf(int64_t value);

// The first segment of that value. Coins that no segment has stop on the nearest coin segment.
int SegmentOf(int64_t value);

// Turns the panel from its rest, twice round and on to the segment.
void TurnTo(Node& panel, int64_t value);

}  // namespace lumora::slot7_wheel
