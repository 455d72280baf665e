#pragma once

#include <cstdint>
#include <optional>

namespace lumora {

// The state behind `Clock` and `Calendar`, which the `Runtime` moves on.
struct FrameTime {
  void Advance(double seconds);
  // True once for each physics step that game time has gone past.
  bool TakePhysicsStep();

  int64_t frame = 0;
  double time = 0;
  double realTime = 0;
  double physicsTime = 0;
  float delta = 0;
  float smoothDelta = 0;
  float unscaledDelta = 0;
  float smoothUnscaledDelta = 0;
  float timeScale = 1;
  int targetFrameRate = 60;
  std::optional<int64_t> calendarAtStartMs;
};

}  // namespace lumora
