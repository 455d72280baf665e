#pragma once

#include <algorithm>

#include "platform/scene/clock.h"

// What the bars of the login scene and of the loading screen share.
namespace lumora {

inline bool IsFull(float progress) {
  constexpr float kTolerance = 1e-6f;
  return progress >= 1 - kTolerance;
}

// Where a bar is after this frame, on its way to `target` at `speed` a second.
inline float Approach(float value, float target, float speed) {
  const float stride = std::max(speed, 0.0f) * Clock::SmoothDelta();
  return std::clamp(target, value - stride, value + stride);
}

}  // namespace lumora
