#pragma once

#include <vector>

#include "platform/base/geometry.h"
#include "platform/scene/component.h"

namespace lumora {

struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0;

  void Bind(Binder& b);
};

// A shape in its node's space, for taps and for physics. It belongs to the nearest `Body` on or
// above its node; without one it is a wall that goes where the node goes. Changes to its public
// fields reach the simulation when it is next enabled.
//
// When two colliders begin to overlap and one of them is a trigger, the handler "OnContactEnter" is
// called on the node of each, with the other `Collider`.
class Collider : public Component {
 public:
  struct Outline {
    enum class Kind { Disc, Area, Lines };

    Kind kind = Kind::Lines;
    std::vector<Vec2> points;  // A disc's centre, the corners of a convex area, or a line's points.
    float radius = 0;
  };

  // The active and enabled colliders that contain the point, in the order they became so.
  static std::vector<Ref<Collider>> AllAt(Vec2 worldPoint);

  void Bind(Binder& b) override;

  bool Contains(Vec2 worldPoint) const;  // Never true of lines.
  Outline WorldOutline() const;
  // The same into `outline`, whose room is kept for the next.
  void WorldOutline(Outline& outline) const;

  // Everything passes through a trigger.
  bool IsTrigger() const { return m_isTrigger; }
  void SetTrigger(bool isTrigger);
  PhysicsMaterial Material() const { return m_material; }
  void SetMaterial(PhysicsMaterial material);

  Vec2 offset{0, 0};

 protected:
  virtual void LocalOutline(Outline& outline) const = 0;  // Without the offset.

  void OnActivate() override;
  void OnDeactivate() override;
  void OnReparented() override;

 private:
  bool m_isTrigger = false;
  PhysicsMaterial m_material;
};

class CircleCollider : public Collider {
 public:
  void Bind(Binder& b) override;
  void LocalOutline(Outline& outline) const override;

  float radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  void Bind(Binder& b) override;
  void LocalOutline(Outline& outline) const override;

  Vec2 size{1, 1};
};

// Thin walls: the lines through `points`, or a ring that holds bodies in.
class EdgeCollider : public Collider {
 public:
  void Bind(Binder& b) override;
  void LocalOutline(Outline& outline) const override;

  std::vector<Vec2> points;
  float ringRadius = 0;
};

}  // namespace lumora
