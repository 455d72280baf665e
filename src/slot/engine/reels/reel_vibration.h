#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

// Shakes the reel on its node sideways, from full speed until it has landed.
class ReelVibration : public Component {
 public:
  void Bind(Binder& b) override;

  // After a change of `strength`.
  void CalcStrength() { m_StrengthHalf = strength / 2; }

  float strength = 0.2f;  // The width of the shake.
  float minInterval = 0.01f;
  float maxInterval = 0.05f;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnSpinHandler();
  void OnSlowDownStartHandler();
  Routine VibrationCoroutine();

  Vec3 m_OriginReelLocalPos{};
  float m_StrengthHalf = 0;
};

}  // namespace lumora
