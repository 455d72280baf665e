/*
 * Reduces circles, boxes and edges to one form, an outline of points and a radius, and tells the
 * physics world when to look at them again. Each shape fills in its outline in node space; the
 * base class adds the offset and takes it into the world, for hit tests and the simulation alike.
 * Activation registers a collider and deactivation removes it, while the setters and a new parent
 * mark it for rebuilding.
 */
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
  Outline outline;
  WorldOutline(outline);
  return outline;
}

void Collider::WorldOutline(Outline& outline) const {
  LocalOutline(outline);
  const Node& node = GetNode();
  // The offset goes in before the transform, so it turns and scales with the node.
  for (Vec2& point : outline.points) point = Vec2(node.ToWorld(Vec3(point + offset, 0)));
  const Vec3 scale = node.WorldScale();
  // A disc stays a disc under uneven scale and follows the larger axis: radius 0.5 at scale (2,
  // -3) becomes 1.5.
  outline.radius *= std::max(std::abs(scale.x), std::abs(scale.y));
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
  // Mirroring a node reverses its corners' order, so either sign alone means inside. A box whose
  // corners all coincide yields neither sign and contains nothing.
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

// A new parent can change the nearest `Body` while the world matrix stays the same, which
// comparing matrices would miss.
void Collider::OnReparented() { Service<PhysicsWorld>().Refresh(*this); }

void CircleCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("radius", radius);
}

void CircleCollider::LocalOutline(Outline& outline) const {
  outline.kind = Outline::Kind::Disc;
  outline.points.assign(1, Vec2(0));
  outline.radius = radius;
}

void BoxCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("size", size);
}

void BoxCollider::LocalOutline(Outline& outline) const {
  const Vec2 half = size / 2.0f;
  outline.kind = Outline::Kind::Area;
  // The corners go round in order, since `Contains` takes each neighbouring pair as a side.
  outline.points.assign({-half, {half.x, -half.y}, half, {-half.x, half.y}});
  outline.radius = 0;
}

void EdgeCollider::Bind(Binder& b) {
  Collider::Bind(b);
  b.Field("points", points);
  b.Field("ringRadius", ringRadius);
}

void EdgeCollider::LocalOutline(Outline& outline) const {
  outline.kind = Outline::Kind::Lines;
  outline.radius = 0;
  if (ringRadius <= 0) {
    outline.points.assign(points.begin(), points.end());
    return;
  }

  constexpr int kRingSides = 32;
  outline.points.clear();
  // Runs to 32 inclusive: the 33rd point returns to the first and closes the ring, as lines join
  // only successive points.
  for (int i = 0; i <= kRingSides; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSides;
    outline.points.push_back(Vec2(std::cos(angle), std::sin(angle)) * ringRadius);
  }
}

}  // namespace lumora
