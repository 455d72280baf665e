/*
 * Shakes a node with an endless chain of short moves to random sideways offsets. The chain starts
 * on the spin's `onSpin` and is cut off on its `onSlowdownEnd`, which puts the node back where
 * `OnStart` found it.
 */
#include "slot/engine/reels/reel_vibration.h"

#include <algorithm>

#include "framework/motion/slerp.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/reels/base_reel_spin.h"

namespace lumora {

LUMORA_COMPONENT(ReelVibration);

void ReelVibration::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("strength", strength);
  b.Field("minInterval", minInterval);
  b.Field("maxInterval", maxInterval);
}

void ReelVibration::OnCreate() {
  CalcStrength();
  // Keeps the random range from being inverted: 0.1 and 0.05 become 0.1 and 0.1.
  maxInterval = std::max(maxInterval, minInterval);
  BaseReelSpin& spin = *GetNode().Get<BaseReelSpin>();
  spin.onSpin.Subscribe(this, &ReelVibration::OnSpinHandler);
  spin.onSlowdownEnd.Subscribe(this, &ReelVibration::OnSlowDownStartHandler);
}

void ReelVibration::OnStart() { m_OriginReelLocalPos = GetNode().LocalPosition(); }

void ReelVibration::OnSpinHandler() { StartRoutine(VibrationCoroutine()); }

void ReelVibration::OnSlowDownStartHandler() {
  StopAllRoutines();
  // The routine can be cut off in the middle of a move, which would leave the reel off its place.
  GetNode().SetLocalPosition(m_OriginReelLocalPos);
}

Routine ReelVibration::VibrationCoroutine() {
  for (;;) {
    const Vec3 from = GetNode().LocalPosition();
    // Offset from the resting place and not from `from`, so the reel cannot drift away over many
    // moves.
    const Vec3 to =
        m_OriginReelLocalPos + Vec3(Random::Range(-m_StrengthHalf, m_StrengthHalf), 0, 0);
    const float duration = Random::Range(minInterval, maxInterval);
    float elapsed = 0;
    // The body runs at least once, so even a duration of 0 waits a frame; otherwise the outer loop
    // would never yield.
    do {
      elapsed += Clock::SmoothDelta();
      GetNode().SetLocalPosition(elapsed < duration ? Slerp(from, to, elapsed / duration) : to);
      co_await NextFrame();
    } while (elapsed < duration);
  }
}

}  // namespace lumora
