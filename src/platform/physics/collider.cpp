#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/physics/physics_world.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(CircleCollider);
LUMORA_COMPONENT(BoxCollider);
LUMORA_COMPONENT(EdgeCollider);

void PhysicsMaterial::Bind(Binder& b) {
  b.Field("friction", friction);
  b.Field("bounciness", bounciness);
}

std::vector<Ref<Collider>> Collider::AllAt(Vec2 worldPoint) {
  std::vector<Ref<Collider>> found = Service<PhysicsWorld>().Colliders();
  std::erase_if(found, [=](const Ref<Collider>& each) { return !each->Contains(worldPoint); });
  return found;
}

void Collider::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("offset", offset);
  b.Field("isTrigger", m_isTrigger);
  m_material.Bind(b);
}

Collider::Outline Collider::WorldOutline() const {
  Outline outline = LocalOutline();
  const Node& node = GetNode();
  for (Vec2& point : outline.points) point = Vec2(node.ToWorld(Vec3(point + offset, 0)));
  const Vec3 scale = node.WorldScale();
  outline.radius *= std::max(std::abs(scale.x), std::abs(scale.y));
  return outline;
}

bool Collider::Contains(Vec2 worldPoint) const {
  const Outline outline = WorldOutline();
  const std::vector<Vec2>& points = outline.points;
  if (outline.kind == Outline::Kind::Lines) return false;
  if (outline.kind == Outline::Kind::Disc) {
    return glm::distance(points.front(), worldPoint) < outline.radius;
  }

  // Within a convex area, the point is never on the left of one side and the right of another.
  bool left = false;
  bool right = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 side = points[(i + 1) % points.size()] - points[i];
    const Vec2 toPoint = worldPoint - points[i];
    const float cross = side.x * toPoint.y - side.y * toPoint.x;
    left |= cross > 0;
    right |= cross < 0;
  }
  return left != right;
}

void Collider::SetTrigger(bool isTrigger) {
  m_isTrigger = isTrigger;
  Service<PhysicsWorld>().Refresh(*this);
}

void Collider::SetMaterial(PhysicsMaterial material) {
  m_material = material;
  Service<PhysicsWorld>().Refresh(*this);
}

void Collider::OnActivate() { Service<PhysicsWorld>().Add(*this); }

void Collider::OnDeactivate() { Service<PhysicsWorld>().Remove(*this); }

void Collider::OnReparented() { Service<PhysicsWorld>().Refresh(*this); }

void CircleCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("radius", radius);
}

Collider::Outline CircleCollider::LocalOutline() const {
  return {Outline::Kind::Disc, {Vec2(0)}, radius};
}

void BoxCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("size", size);
}

Collider::Outline BoxCollider::LocalOutline() const {
  const Vec2 half = size / 2.0f;
  return {Outline::Kind::Area, {-half, {half.x, -half.y}, half, {-half.x, half.y}}};
}

void EdgeCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("points", points);
  b.Field("ringRadius", ringRadius);
}

Collider::Outline EdgeCollider::LocalOutline() const {
  if (ringRadius <= 0) return {Outline::Kind::Lines, points};

  constexpr int kRingSides = 32;
  Outline ring{Outline::Kind::Lines};
  for (int i = 0; i <= kRingSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSides;
    ring.points.push_back(Vec2(std::cos(angle), std::sin(angle)) * ringRadius);
  }
  return ring;
}

}  // namespace lumora
