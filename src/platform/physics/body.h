#pragma once

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

// Puts a node under 2D physics, with the colliders on it and below it as its shape. Distances are
// world units and angles degrees. To place or turn a body, place or turn its node.
class Body : public Component {
 public:
  enum class Kind {
    Dynamic,    // Moved by gravity, forces and collisions.
    Kinematic,  // Follows its node, and pushes dynamic bodies out of its way.
  };

  void Bind(Binder& b) override;

  // A body that is not simulated stays where it is, and its colliders touch nothing.
  bool IsSimulated() const { return m_simulated; }
  void SetSimulated(bool simulated);
  Kind GetKind() const { return m_kind; }
  void SetKind(Kind kind);
  float Mass() const { return m_mass; }
  float GravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);

  Vec2 Velocity() const { return m_velocity; }
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const { return m_angularVelocity; }
  void SetAngularVelocity(float degreesPerSecond);

  // These act throughout the next physics step.
  void AddForce(Vec2 force);
  void AddTorque(float torque);

  // Whether, on being activated, it rests until it is touched or told something.
  bool startsAsleep = false;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;

  Kind m_kind = Kind::Dynamic;
  bool m_simulated = true;
  bool m_fixedRotation = false;
  float m_mass = 1;
  float m_gravityScale = 1;
  float m_drag = 0;
  float m_angularDrag = 0.05f;

  Vec2 m_velocity{0, 0};
  float m_angularVelocity = 0;
  Vec2 m_force{0, 0};
  float m_torque = 0;
  bool m_disturbed = false;  // The simulation has yet to take over one of the above.
};

// Pins the `Body` of its node to the parent node, so that it can only swing.
class Hinge : public Component {
 public:
  void Bind(Binder& b) override;

  Vec2 anchor{0, 0};  // In the node's own space.
  // The least and the most degrees from the angle it was created at; free while they are equal.
  Vec2 limits{0, 0};

 protected:
  void OnCreate() override;

 private:
  friend class PhysicsWorld;

  float m_restAngle = 0;
};

}  // namespace lumora
