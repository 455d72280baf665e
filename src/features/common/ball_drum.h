#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/scene/node.h"

namespace lumora {

// How wildly a drum mixes. Its first five balls fall and knock the weightless others about.
struct BallMix {
  PhysicsMaterial material;
  float heavyGravityScale;
};

inline constexpr BallMix kWildMix{{.friction = 0.6f, .bounciness = 1.1f}, 50};
inline constexpr BallMix kGentleMix{{.friction = 0.7f, .bounciness = 1}, 12};

// A ring of balls under physics. The ring is the `EdgeCollider` on its node, and the balls are the
// node's children, each with a `Body` and a `CircleCollider`. Its template is "kit/features/drum".
class BallDrum final : public Component {
 public:
  static constexpr PhysicsMaterial kRestingMaterial{.friction = 1, .bounciness = 0};
  static constexpr float kRestingGravityScale = 0.98f;

  void Bind(Binder& b) override;

  void Mix(const BallMix& mix);
  // The balls lose their bounce and fall to the bottom.
  void Settle();
  // The balls stay where they are, weightless and touching nothing, until `Mix` or `Settle`.
  void Freeze();

  // Ring radii a second. Balls that gain speed with every bounce would become a mere flicker.
  float topSpeed = 9;

 private:
  void OnFrame() override;

  void KeepInside(Node& ball, float ringRadius) const;
};

}  // namespace lumora
