#pragma once

#include <optional>

#include "sandbox/core/call.h"

// Bingo and the puzzle share the client's one event countdown, so they run in turn, a day each.
namespace lumora::sandbox {

enum class TimedEvent { Bingo, Puzzle };

// One turn of an event, in Unix seconds.
struct EventPeriod {
  int64_t start = 0;
  int64_t end = 0;
};

// None while it is the other event's turn.
std::optional<EventPeriod> RunningPeriod(Call& call, TimedEvent event);

// The player's state in the running turn of the event, which must be running. It is null at first
// in each turn.
Json& EventState(Call& call, TimedEvent event);

// "isActive" and, while it is: "remainSeconds", "startTime", "endTime", "startText" and "endText".
Json DescribePeriod(Call& call, TimedEvent event);

// Moves the player's schedule so that a turn of the event begins now.
void StartEvent(Call& call, TimedEvent event);

}  // namespace lumora::sandbox
