/*
 * Stores the settings and motion of a Body and the settings of a Hinge. A Body is registered with
 * the PhysicsWorld service only while active. Its setters do not call the world: they store a
 * value and raise m_disturbed, even if the value is the same as before.
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(Body);
LUMORA_COMPONENT(Hinge);

void Body::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("kind", m_kind);
  b.Field("simulated", m_simulated);
  b.Field("fixedRotation", m_fixedRotation);
  b.Field("mass", m_mass);
  b.Field("gravityScale", m_gravityScale);
  b.Field("drag", m_drag);
  b.Field("angularDrag", m_angularDrag);
  b.Field("startsAsleep", startsAsleep);
}

void Body::SetSimulated(bool simulated) {
  m_simulated = simulated;
  m_disturbed = true;
}

void Body::SetKind(Kind kind) {
  m_kind = kind;
  m_disturbed = true;
}

void Body::SetGravityScale(float scale) {
  m_gravityScale = scale;
  m_disturbed = true;
}

void Body::SetVelocity(Vec2 velocity) {
  m_velocity = velocity;
  m_disturbed = true;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond;
  m_disturbed = true;
}

void Body::AddForce(Vec2 force) {
  // Forces and torques add up over several calls, whereas setting a velocity replaces it.
  m_force += force;
  m_disturbed = true;
}

void Body::AddTorque(float torque) {
  m_torque += torque;
  m_disturbed = true;
}

void Body::OnActivate() { Service<PhysicsWorld>().Add(*this); }

void Body::OnDeactivate() {
  Service<PhysicsWorld>().Remove(*this);
  // Motion is dropped, so the body does not resume it when activated again; kind, mass and the
  // other settings stay.
  m_velocity = m_force = {0, 0};
  m_angularVelocity = m_torque = 0;
  m_disturbed = false;
}

void Hinge::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("anchor", anchor);
  b.Field("limits", limits);
}

// The angle the node has at creation, in its parent's space; turning the node later does not
// change it.
void Hinge::OnCreate() { m_restAngle = GetNode().LocalRotation().z; }

}  // namespace lumora
