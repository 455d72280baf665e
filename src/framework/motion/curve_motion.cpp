/*
 * Flies a node along an arc by turning its offset from a centre toward the target's offset. Play
 * replaces any flight under way; Fly then draws one bend, keeps that arc to the end and places the
 * node once a frame by eased progress.
 */
#include "framework/motion/curve_motion.h"

#include <algorithm>

#include "framework/motion/slerp.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kBendUnits = 10;

}  // namespace

void CurveMotion::Play(Vec3 position) {
  targetPosition = position;
  Stop();
  StartRoutine(Fly(position));
}

void CurveMotion::Stop() { StopAllRoutines(); }

float CurveMotion::DrawBend() {
  // The clamped limits are written back to the fields. If they are reversed, curveMin is used
  // without a draw.
  curveMin = std::max(MIN_CURVE, std::min(curveMin, MAX_CURVE));
  curveMax = std::max(MIN_CURVE, std::min(curveMax, MAX_CURVE));
  return BendOf(curveMax < curveMin ? curveMin : Random::Range(curveMin, curveMax));
}

float CurveMotion::BendOf(float setting) const {
  // With limits of -1 and 1, 0.5 gives 5, a centre 5 units below the midpoint and an arc above it;
  // -0.5 gives -5 and the mirror image.
  return ((setting < 0 ? MIN_CURVE : MAX_CURVE) - setting) * kBendUnits;
}

Vec3 CurveMotion::Arc::At(float progress) const {
  return centre + Slerp(start - centre, target - centre, Clamp01(progress));
}

CurveMotion::Arc CurveMotion::DrawArc(Vec3 start, Vec3 target) {
  return {
      .start = start, .centre = (start + target) * 0.5f - Vec3(0, DrawBend(), 0), .target = target};
}

Routine CurveMotion::Fly(Vec3 target) {
  const Arc arc = DrawArc(GetNode().WorldPosition(), target);
  for (float elapsed = 0;; elapsed += Clock::SmoothDelta()) {
    GetNode().SetWorldPosition(
        arc.At(Easings::Interpolate(duration > 0 ? elapsed / duration : 1, ease)));
    // Tested after the move, so the first frame past the duration is still placed; with Linear
    // easing, At clamps it onto the target.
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
