/*
 * Drives a drum of balls by changing their materials, gravity and colliders, and leaves the motion
 * to the physics. Mix and Settle both go through Release, which also wakes balls that Freeze had
 * switched off. OnFrame puts escaped balls back and caps their speed, whichever of these came
 * last.
 */
#include "features/common/ball_drum.h"

#include <glm/geometric.hpp>

#include "platform/physics/body.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr int kHeavyBalls = 5;

void Release(Node& ball, PhysicsMaterial material, float gravityScale) {
  const Ref<Collider> collider = ball.Get<Collider>();
  collider->SetMaterial(material);
  collider->SetEnabled(true);
  const Ref<Body> body = ball.Get<Body>();
  body->startsAsleep = false;
  body->SetGravityScale(gravityScale);
}

}  // namespace

LUMORA_COMPONENT(BallDrum);

void BallDrum::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("topSpeed", topSpeed);
}

void BallDrum::Mix(const BallMix& mix) {
  int index = 0;
  for (Node* ball : GetNode().Children()) {
    Release(*ball, mix.material, index++ < kHeavyBalls ? mix.heavyGravityScale : 0);
  }
}

void BallDrum::Settle() {
  for (Node* ball : GetNode().Children()) {
    Release(*ball, kRestingMaterial, kRestingGravityScale);
  }
}

void BallDrum::Freeze() {
  for (Node* ball : GetNode().Children()) {
    ball->Get<Collider>()->SetEnabled(false);
    const Ref<Body> body = ball->Get<Body>();
    body->startsAsleep = true;
    body->SetGravityScale(0);
    // Without gravity, a ball that kept its speed would drift on.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

void BallDrum::OnFrame() {
  const float ringRadius = GetNode().Get<EdgeCollider>()->ringRadius;
  // Velocity is in world units, hence the scale. A radius of 100 at scale 0.01 with a topSpeed of
  // 9 gives a limit of 9, and a speed of 12 is then multiplied by 0.75.
  const float limit = topSpeed * ringRadius * GetNode().WorldScale().x;
  for (Node* ball : GetNode().Children()) {
    KeepInside(*ball, ringRadius);
    const Ref<Body> body = ball->Get<Body>();
    const float speed = glm::length(body->Velocity());
    if (speed > limit) body->SetVelocity(body->Velocity() * (limit / speed));
  }
}

// The wall is thin, and a crowd of balls can squeeze one into it or through it. A ball whose edge
// has passed the wall is put back against it, whole.
void BallDrum::KeepInside(Node& ball, float ringRadius) const {
  const Vec2 place(ball.LocalPosition());
  const float distance = glm::length(place);
  const float reach = ringRadius - ball.Get<CircleCollider>()->radius;
  // In a ring of 100, a ball of radius 10 has a reach of 90, so at a distance of 100 its place is
  // scaled by 0.9.
  if (distance <= reach) return;
  ball.SetLocalPosition(Vec3(place * (reach / distance), 0));
}

}  // namespace lumora
