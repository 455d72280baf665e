/*
 * Lets a jackpot label climb in small steps at irregular intervals. `Progress` sets a start just
 * below the given value and launches `Creep`, which raises the number without a count until it is
 * stopped. `Pause` and `Resume` only change a flag that the routine checks after each pause.
 */
#include "app/framework/counters/jackpot_count.h"

#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kStartShare = 0.999f;
constexpr float kDailyGrowth = 0.001f;
constexpr float kSecondsPerDay = 86400;
constexpr float kSecondsGainedPerStep = 10;
constexpr float kBeat = 0.1f;

// Mostly one beat, and now and then up to five, so that it looks like other players' bets.
float DrawPause() {
  const bool isSteady = Random::Range(0, 10) < 7;
  return isSteady ? kBeat : kBeat + Random::Range(0, 5) * kBeat;
}

}  // namespace

void JackpotCount::Progress(uint64_t jackpotValue, float /*increaseValue*/) {
  SetNumber(static_cast<uint64_t>(jackpotValue * kStartShare), false);
  // Only one creep may run, or the steps of both would add up.
  m_creep.Stop();
  m_hasStarted = true;
  m_creep = StartRoutine(Creep(jackpotValue));
}

void JackpotCount::Pause() { m_isPaused = m_hasStarted; }

void JackpotCount::Resume() { m_isPaused = false; }

void JackpotCount::InitCount() {
  m_step = 0;
  m_stepBudget = Random::Range(5, 15);
}

Routine JackpotCount::Creep(uint64_t origin) {
  // The step is cut to a whole number once and stays the same for the whole run: 1,000,000,000
  // gives 115.
  const auto step =
      static_cast<uint64_t>(origin * kDailyGrowth / kSecondsPerDay * kSecondsGainedPerStep);
  while (true) {
    SetNumber(GetNumber() + step, false);
    co_await Seconds(DrawPause());
    co_await While([this] { return m_isPaused; });
  }
}

LUMORA_COMPONENT(JackpotCount);

}  // namespace lumora
