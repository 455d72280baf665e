#pragma once

#include "framework/motion/easings.h"
#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

// Flies its node to a world position along an arc. The bend is drawn from `curveMin`..`curveMax`:
// near 0 the arc is almost flat, near 1 a half circle above the line, near -1 one below it.
class CurveMotion : public Component {
 public:
  float MIN_CURVE = -1;
  float MAX_CURVE = 1;
  Vec3 targetPosition{};
  Easings::Functions ease = Easings::Functions::Linear;
  float duration = 0.5f;
  float curveMin = -1;
  float curveMax = 1;

  // A circle's arc from `start` to `target` about `centre`.
  struct Arc {
    Vec3 start, centre, target;
    // At `progress` 0 the start, at 1 the target; beyond them it stays there.
    Vec3 At(float progress) const;
  };

  void Play(Vec3 position);
  void Stop();
  // The arc that a flight from `start` takes, with a bend drawn afresh as `Play` draws it.
  Arc DrawArc(Vec3 start, Vec3 target);
  // The bend that a setting gives: the most at 0, none at either limit, with the sign of the
  // setting.
  float BendOf(float setting) const;

  void Bind(Binder& b) override;

 private:
  float DrawBend();
  Routine Fly(Vec3 target);
};

}  // namespace lumora
