#pragma once

#include <cstdint>

// Frame time. Game time is real time times the time scale. Both change only between frames.
namespace lumora::Clock {

inline constexpr float kPhysicsStep = 0.02f;

int64_t Frame();
double Time();  // Game seconds since the run began.
float Delta();
float SmoothDelta();
double RealTime();
float UnscaledDelta();

float TimeScale();
void SetTimeScale(float scale);
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

}  // namespace lumora::Clock

// The date and the time of day.
namespace lumora::Calendar {

int64_t UnixMilliseconds();
inline int64_t UnixSeconds() { return UnixMilliseconds() / 1000; }
// What to add to UTC for local time. It is 0 on a calendar that was set.
int UtcOffsetSeconds();
// From now on the calendar moves with the frames.
void Set(int64_t unixMilliseconds);

}  // namespace lumora::Calendar
