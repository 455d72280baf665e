#include "slot/engine/reels/reel_vibration.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/base_reel_spin.h"

namespace lumora {
namespace {

// Turns one vector into the other about the origin; in a straight line where they span no plane.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  constexpr float kTiny = 1e-5f;
  const float across = glm::length(glm::cross(from, to));
  if (across < kTiny) return Lerp(from, to, t);
  const float angle = std::atan2(across, glm::dot(from, to));
  const Vec3 direction =
      glm::normalize(from) * std::sin((1 - t) * angle) + glm::normalize(to) * std::sin(t * angle);
  return glm::normalize(direction) * Lerp(glm::length(from), glm::length(to), t);
}

}  // namespace

LUMORA_COMPONENT(ReelVibration);

void ReelVibration::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("strength", strength);
  b.Field("minInterval", minInterval);
  b.Field("maxInterval", maxInterval);
}

void ReelVibration::OnCreate() {
  CalcStrength();
  maxInterval = std::max(maxInterval, minInterval);
  BaseReelSpin& spin = *GetNode().Get<BaseReelSpin>();
  spin.onSpin.Subscribe(this, &ReelVibration::OnSpinHandler);
  spin.onSlowdownEnd.Subscribe(this, &ReelVibration::OnSlowDownStartHandler);
}

void ReelVibration::OnStart() { m_OriginReelLocalPos = GetNode().LocalPosition(); }

void ReelVibration::OnSpinHandler() { StartRoutine(VibrationCoroutine()); }

void ReelVibration::OnSlowDownStartHandler() {
  StopAllRoutines();
  GetNode().SetLocalPosition(m_OriginReelLocalPos);
}

Routine ReelVibration::VibrationCoroutine() {
  for (;;) {
    const Vec3 from = GetNode().LocalPosition();
    const Vec3 to =
        m_OriginReelLocalPos + Vec3(Random::Range(-m_StrengthHalf, m_StrengthHalf), 0, 0);
    const float duration = Random::Range(minInterval, maxInterval);
    float elapsed = 0;
    do {
      elapsed += Clock::SmoothDelta();
      GetNode().SetLocalPosition(elapsed < duration ? Slerp(from, to, elapsed / duration) : to);
      co_await NextFrame();
    } while (elapsed < duration);
  }
}

}  // namespace lumora
