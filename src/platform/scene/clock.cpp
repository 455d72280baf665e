/*
 * Moves one shared `FrameTime` on and answers `Clock` and `Calendar` from it. Game time takes the
 * capped, scaled step and real time takes all the seconds, so a stall sets them apart. Physics
 * time follows game time in fixed steps, and a calendar that was set runs on real time.
 */
#include "platform/scene/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/scene/frame_time.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

// After a stall the game goes on where it was, instead of leaping ahead.
constexpr double kLongestGameStep = 1.0 / 3;
constexpr float kSmoothing = 0.2f;

FrameTime& Now() { return Service<FrameTime>(); }

int64_t RealMilliseconds() { return std::llround(Now().realTime * 1000); }

}  // namespace

void FrameTime::Advance(double seconds) {
  const double step = std::min(seconds, kLongestGameStep);
  // The first frame has no average to blend with, so the factor 1 takes its step whole. This reads
  // `frame` before it is counted up.
  smoothUnscaledDelta +=
      (static_cast<float>(step) - smoothUnscaledDelta) * (frame ? kSmoothing : 1);
  ++frame;
  realTime += seconds;
  time += step * timeScale;
  unscaledDelta = static_cast<float>(seconds);
  delta = static_cast<float>(step * timeScale);
  smoothDelta = smoothUnscaledDelta * timeScale;
}

// Meant to be called until it is false: at game time 0.05 and physics time 0 it steps to 0.02 and
// 0.04, then refuses 0.06.
bool FrameTime::TakePhysicsStep() {
  if (physicsTime + Clock::kPhysicsStep > time) return false;
  physicsTime += Clock::kPhysicsStep;
  return true;
}

int64_t Clock::Frame() { return Now().frame; }
double Clock::Time() { return Now().time; }
float Clock::Delta() { return Now().delta; }
float Clock::SmoothDelta() { return Now().smoothDelta; }
double Clock::RealTime() { return Now().realTime; }
float Clock::UnscaledDelta() { return Now().unscaledDelta; }
float Clock::TimeScale() { return Now().timeScale; }
void Clock::SetTimeScale(float scale) { Now().timeScale = std::max(scale, 0.0f); }
int Clock::TargetFrameRate() { return Now().targetFrameRate; }

void Clock::SetTargetFrameRate(int framesPerSecond) {
  Now().targetFrameRate = std::max(framesPerSecond, 1);
}

int64_t Calendar::UnixMilliseconds() {
  if (const auto start = Now().calendarAtStartMs) return *start + RealMilliseconds();
  timespec now{};
  timespec_get(&now, TIME_UTC);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

int Calendar::UtcOffsetSeconds() {
  if (Now().calendarAtStartMs) return 0;
  const time_t now = std::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

void Calendar::Set(int64_t unixMilliseconds) {
  // Set to 5000 at 2 real seconds, it keeps 3000, so at 3.5 seconds the calendar reads 6500.
  Now().calendarAtStartMs = unixMilliseconds - RealMilliseconds();
}

}  // namespace lumora
