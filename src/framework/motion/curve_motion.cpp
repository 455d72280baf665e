#include "framework/motion/curve_motion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kBendUnits = 10;
constexpr float kTiny = 1e-5f;

// Turns `from` toward `to` at an even rate while its length changes evenly.
Vec3 Swing(Vec3 from, Vec3 to, float t) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (fromLength < kTiny || toLength < kTiny) return Lerp(from, to, t);

  const Vec3 along = from / fromLength;
  const float cosine = glm::dot(along, to / toLength);
  Vec3 across = to / toLength - along * cosine;
  const float angle = std::atan2(glm::length(across), cosine) * t;
  if (glm::length(across) < kTiny) {
    if (cosine > 0) return Lerp(from, to, t);
    // Opposite directions have no shortest arc; this one stays in the screen's plane.
    across = glm::length(Vec2(along)) < kTiny ? Vec3(0, 1, 0) : Vec3(along.y, -along.x, 0);
  }
  const Vec3 direction = along * std::cos(angle) + glm::normalize(across) * std::sin(angle);
  return direction * Lerp(fromLength, toLength, t);
}

}  // namespace

void CurveMotion::Play(Vec3 position) {
  targetPosition = position;
  Stop();
  StartRoutine(Fly(position));
}

void CurveMotion::Stop() { StopAllRoutines(); }

float CurveMotion::DrawBend() {
  curveMin = std::max(MIN_CURVE, std::min(curveMin, MAX_CURVE));
  curveMax = std::max(MIN_CURVE, std::min(curveMax, MAX_CURVE));
  const float setting = curveMax < curveMin ? curveMin : Random::Range(curveMin, curveMax);
  return ((setting < 0 ? MIN_CURVE : MAX_CURVE) - setting) * kBendUnits;
}

Routine CurveMotion::Fly(Vec3 target) {
  const Vec3 start = GetNode().WorldPosition();
  const Vec3 centre = (start + target) * 0.5f - Vec3(0, DrawBend(), 0);
  for (float elapsed = 0;; elapsed += Clock::SmoothDelta()) {
    const float progress = Easings::Interpolate(duration > 0 ? elapsed / duration : 1, ease);
    GetNode().SetWorldPosition(centre + Swing(start - centre, target - centre, Clamp01(progress)));
    if (elapsed > duration) co_return;
    co_await NextFrame();
  }
}

void CurveMotion::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("MIN_CURVE", MIN_CURVE);
  b.Field("MAX_CURVE", MAX_CURVE);
  b.Field("targetPosition", targetPosition);
  b.Field("ease", ease);
  b.Field("duration", duration);
  b.Field("curveMin", curveMin);
  b.Field("curveMax", curveMax);
}
LUMORA_COMPONENT(CurveMotion);

}  // namespace lumora
