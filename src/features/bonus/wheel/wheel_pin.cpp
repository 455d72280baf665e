/*
 * Makes each pin a kinematic body, which strikes the pointer without being pushed back, and
 * switches its collider on and off.
 */
#include "features/bonus/wheel/wheel_pin.h"

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(WheelPin);

void WheelPin::OnCreate() {
  _rgbd = GetNode().Get<Body>();
  _collider = GetNode().Get<CircleCollider>();
  _rgbd->SetKind(Body::Kind::Kinematic);
}

void WheelPin::SetSolid(bool solid) {
  if (_collider) _collider->SetEnabled(solid);
}

}  // namespace lumora
