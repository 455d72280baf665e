/*
 * Works out from the clock and one stored origin per player which of two events is running, with
 * no timer or stored list of turns. A cycle lasts 48 hours, bingo first and the puzzle after it.
 * The state of an event is tagged with the start of its turn, which is how a new turn is noticed
 * and old state dropped.
 */
#include "sandbox/features/event_schedule.h"

#include <fmt/chrono.h>

namespace lumora::sandbox {
namespace {

constexpr int64_t kHour = 60 * 60;
constexpr int64_t kTurnSeconds = 24 * kHour;
constexpr int64_t kCycleSeconds = 2 * kTurnSeconds;
constexpr int64_t kPacificOffset = -8 * kHour;  // The client writes "(PT)" behind the texts.

// A moment at which a turn of bingo began.
Json& Origin(Call& call) { return call.player.State("eventOrigin", 0); }

int64_t OffsetInCycle(TimedEvent event) { return event == TimedEvent::Bingo ? 0 : kTurnSeconds; }

std::string TimeText(int64_t time) {
  return fmt::format("{:%m/%d %H:%M}", fmt::gmtime(time + kPacificOffset));
}

}  // namespace

std::optional<EventPeriod> RunningPeriod(Call& call, TimedEvent event) {
  const int64_t sinceFirst = call.Now() - Origin(call).AsInt() - OffsetInCycle(event);
  // The second modulo keeps the result positive. Ten hours after the origin the puzzle is at -14
  // hours, which becomes 34, past its 24, so it is not running.
  const int64_t elapsed = (sinceFirst % kCycleSeconds + kCycleSeconds) % kCycleSeconds;
  if (elapsed >= kTurnSeconds) return std::nullopt;
  const int64_t start = call.Now() - elapsed;
  return EventPeriod{.start = start, .end = start + kTurnSeconds};
}

Json& EventState(Call& call, TimedEvent event) {
  const int64_t start = RunningPeriod(call, event).value().start;
  Json& turn = call.player.State(event == TimedEvent::Bingo ? "bingo" : "puzzle");
  // Compares starts, so moving the schedule with StartEvent also clears the state.
  if (turn["start"].AsInt(-1) != start) turn = JsonObject{{"start", start}};
  return turn.Edit("state");
}

Json DescribePeriod(Call& call, TimedEvent event) {
  const std::optional<EventPeriod> period = RunningPeriod(call, event);
  if (!period) return JsonObject{{"isActive", false}};
  return JsonObject{{"isActive", true},
                    {"remainSeconds", period->end - call.Now()},
                    {"startTime", period->start},
                    {"endTime", period->end},
                    {"startText", TimeText(period->start)},
                    {"endText", TimeText(period->end)}};
}

void StartEvent(Call& call, TimedEvent event) { Origin(call) = call.Now() - OffsetInCycle(event); }

}  // namespace lumora::sandbox
