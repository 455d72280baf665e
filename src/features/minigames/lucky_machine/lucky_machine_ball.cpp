/*
 * Puts a ball into one of a few physical states for the machine that owns it. Rest is the common
 * path: it stops the body, then sets spin, gravity and place, for the globe or for the drop mouth.
 * OnSide takes gravity and collisions away, and OnCenter together with AdjustGravitScale gives
 * them back.
 */
#include "features/minigames/lucky_machine/lucky_machine_ball.h"

#include "features/common/ball_drum.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/node.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/image.h"

namespace lumora {
namespace {

constexpr Vec3 kDropMouth{0, 73, 0};
constexpr float kDropSpin = 0.05f;
constexpr float kDropGravityScale = 9.8f;
constexpr int kLooks = 5;

}  // namespace

LUMORA_COMPONENT(LuckyMachineBall);

void LuckyMachineBall::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_ballImg", _ballImg);
  b.Field("_redBall", _redBall);
  b.Field("_yellowBall", _yellowBall);
  b.Field("_blueBall", _blueBall);
  b.Field("_greenBall", _greenBall);
  b.Field("_purpleBall", _purpleBall);
}

void LuckyMachineBall::OnCreate() {
  _rb2d = GetNode().Get<Body>();
  _oriLocalPosition = GetNode().LocalPosition();
}

void LuckyMachineBall::OnActivate() {
  if (!_ballImg) return;
  // kLooks must equal the number of pictures listed here: a larger value would leave null entries
  // to dereference, a smaller one would not compile.
  const Picture* looks[kLooks] = {&_redBall, &_blueBall, &_yellowBall, &_greenBall, &_purpleBall};
  _ballImg->SetPicture(*looks[Random::Range(0, kLooks)]);
}

// A ball that should wait anywhere else has to be moved after it is hidden.
void LuckyMachineBall::OnDeactivate() { ResetBall(); }

void LuckyMachineBall::ResetBall() { Rest(_oriLocalPosition, 0, 0); }

void LuckyMachineBall::ResetDropBall() { Rest(kDropMouth, kDropSpin, kDropGravityScale); }

void LuckyMachineBall::Rest(Vec3 localPosition, float angularVelocity, float gravityScale) {
  // Without a body nothing is reset, not even the place, so _oriLocalPosition is not applied
  // before OnCreate has recorded it.
  if (!_rb2d) return;
  _rb2d->SetVelocity({0, 0});
  _rb2d->SetAngularVelocity(angularVelocity);
  _rb2d->SetGravityScale(gravityScale);
  Node& node = GetNode();
  node.SetLocalRotation({0, 0, 0});
  const Ref<Collider> collider = node.Get<Collider>();
  collider->SetEnabled(false);
  collider->SetMaterial(BallDrum::kRestingMaterial);
  collider->SetEnabled(true);
  node.SetLocalPosition(localPosition);
}

void LuckyMachineBall::OnSide() {
  if (_rb2d) _rb2d->SetGravityScale(0);
  GetNode().Get<Collider>()->SetTrigger(true);
}

void LuckyMachineBall::OnCenter() { GetNode().Get<Collider>()->SetTrigger(false); }

void LuckyMachineBall::AdjustGravitScale() {
  if (_rb2d) _rb2d->SetGravityScale(BallDrum::kRestingGravityScale);
}

}  // namespace lumora
