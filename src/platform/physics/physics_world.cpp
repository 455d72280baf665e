#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/clock.h"
#include "platform/scene/runtime.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

using Outline = Collider::Outline;

constexpr float kGravity = 9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kLeastMass = 1e-4f;
// Box2D refuses shapes that are much smaller, such as those of a node that is scaled to nothing.
constexpr float kSmallestSide = 2 * b2_linearSlop;
// A kinematic body that is moved further than this in one step has jumped, and pushes nothing.
constexpr float kLongestGlide = 1;
constexpr std::string_view kContactHandler = "OnContactEnter";

b2Vec2 ToBox(Vec2 vector) { return {vector.x, vector.y}; }
Vec2 FromBox(b2Vec2 vector) { return {vector.x, vector.y}; }

// The angle that points the same way as `radians` and is nearest to `near`.
float Unwound(float radians, float near) {
  return near + std::remainder(radians - near, 2 * b2_pi);
}

bool AreAlike(const Outline& a, const Outline& b) {
  const auto isNear = [](Vec2 p, Vec2 q) { return glm::distance(p, q) < b2_linearSlop; };
  return std::abs(a.radius - b.radius) < b2_linearSlop &&
         std::ranges::equal(a.points, b.points, isNear);
}

bool HasRoom(const std::vector<b2Vec2>& corners) {
  const b2Vec2 first = corners[1] - corners[0];
  const b2Vec2 second = corners[2] - corners[1];
  return std::abs(b2Cross(first, second)) >
         kSmallestSide * std::max(first.Length(), second.Length());
}

template <class Use>
void ForEachBoxShape(const Outline& outline, Use use) {
  std::vector<b2Vec2> points;
  for (const Vec2 point : outline.points) points.push_back(ToBox(point));

  if (outline.kind == Outline::Kind::Disc && outline.radius > kSmallestSide) {
    b2CircleShape disc;
    disc.m_p = points.front();
    disc.m_radius = outline.radius;
    use(disc);
  } else if (outline.kind == Outline::Kind::Area && HasRoom(points)) {
    b2PolygonShape area;
    area.Set(points.data(), static_cast<int>(points.size()));
    use(area);
  } else if (outline.kind == Outline::Kind::Lines) {
    for (size_t i = 1; i < points.size(); ++i) {
      if (b2Distance(points[i - 1], points[i]) < kSmallestSide) continue;
      b2EdgeShape line;
      line.SetTwoSided(points[i - 1], points[i]);
      use(line);
    }
  }
}

b2AABB BoxOf(const b2Fixture& fixture) {
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
  return box;
}

// Two shapes whose boxes lie apart by more than the exact test's rounding can reach cannot touch,
// so that test, which costs as much as the rest of the contacts together, is spared them.
bool AreFarApart(const b2AABB& a, const b2AABB& b) {
  constexpr float kRelativeRounding = 1e-4f;
  const b2Vec2 gap = b2Max(b.lowerBound - a.upperBound, a.lowerBound - b.upperBound);
  const b2Vec2 reach = b2Max(b2Max(b2Abs(a.lowerBound), b2Abs(a.upperBound)),
                             b2Max(b2Abs(b.lowerBound), b2Abs(b.upperBound)));
  const float margin = b2_linearSlop + kRelativeRounding * std::max(reach.x, reach.y);
  return std::max(gap.x, gap.y) > margin;
}

// `boxes` are those of the fixtures beside them.
bool Overlap(const std::vector<b2Fixture*>& some, const std::vector<b2AABB>& someBoxes,
             const std::vector<b2Fixture*>& others, const std::vector<b2AABB>& otherBoxes) {
  for (size_t i = 0; i < some.size(); ++i) {
    const b2Fixture* a = some[i];
    for (size_t j = 0; j < others.size(); ++j) {
      const b2Fixture* b = others[j];
      const b2Body& first = *a->GetBody();
      const b2Body& second = *b->GetBody();
      if (first.IsEnabled() && second.IsEnabled() && !AreFarApart(someBoxes[i], otherBoxes[j]) &&
          b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, first.GetTransform(),
                        second.GetTransform())) {
        return true;
      }
    }
  }
  return false;
}

bool IsMoving(const b2Body& body) {
  return body.IsEnabled() && body.IsAwake() && body.GetType() == b2_dynamicBody;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_world({0, -kGravity}) {
  const b2BodyDef ground;
  m_ground = m_world.CreateBody(&ground);
  OnPhase(Phase::Physics).Subscribe(this, &PhysicsWorld::Step);
}

void PhysicsWorld::Add(Body& body) {
  m_movers.push_back({.body = &body});
  ++m_moversChanged;
  for (Shape& shape : m_shapes) shape.stale |= shape.collider->GetNode().IsWithin(body.GetNode());
}

void PhysicsWorld::Remove(const Body& body) {
  const auto mover = std::ranges::find(m_movers, &body, &Mover::body);
  if (mover == m_movers.end()) return;
  if (mover->simulated) {
    for (Shape& shape : m_shapes) {
      if (shape.holder == mover->simulated) RemoveFixtures(shape);
    }
    m_world.DestroyBody(mover->simulated);
  }
  m_movers.erase(mover);
  ++m_moversChanged;
}

void PhysicsWorld::Add(Collider& collider) {
  const bool listens = std::ranges::any_of(collider.GetNode().Components(), [](const auto& each) {
    return Binder::HandlerOf(*each, kContactHandler) != nullptr;
  });
  m_shapes.push_back({.collider = &collider, .listens = listens});
  m_listenerCount += listens;
}

void PhysicsWorld::Remove(const Collider& collider) {
  const auto shape = std::ranges::find(m_shapes, &collider, &Shape::collider);
  if (shape == m_shapes.end()) return;
  RemoveFixtures(*shape);
  m_listenerCount -= shape->listens;
  m_shapes.erase(shape);
  for (Shape& other : m_shapes) std::erase(other.touching, &collider);
}

void PhysicsWorld::Refresh(const Collider& collider) {
  const auto shape = std::ranges::find(m_shapes, &collider, &Shape::collider);
  if (shape != m_shapes.end()) shape->stale = true;
}

std::vector<Ref<Collider>> PhysicsWorld::Colliders() const {
  std::vector<Ref<Collider>> colliders;
  for (const Shape& shape : m_shapes) colliders.emplace_back(shape.collider);
  return colliders;
}

PhysicsWorld::Place PhysicsWorld::PlaceOf(const Node& node) {
  return {ToBox(Vec2(node.WorldPosition())), glm::radians(node.WorldRotation().z)};
}

void PhysicsWorld::Step() {
  if (m_movers.empty() && m_listenerCount == 0) return;
  ++m_placesTaken;

  bool changed = false;
  for (Mover& mover : m_movers) changed |= TakeOver(mover);
  for (Shape& shape : m_shapes) changed |= TakeOver(shape);
  if (!changed) return;

  for (Mover& mover : m_movers) Push(mover);
  // A step of no time still takes Box2D's note of the moved shapes.
  m_world.Step(NeedsSolving() ? Clock::kPhysicsStep : 0, kVelocityIterations, kPositionIterations);
  for (Mover& mover : m_movers) HandBack(mover);
  SendContacts();
}

// Box2D moves only dynamic bodies and solves only what touches them: the others go where their
// nodes go, as handing back places them, and find their contacts by themselves. A world without a
// dynamic body or a joint would be stepped for nothing.
bool PhysicsWorld::NeedsSolving() const {
  return m_world.GetJointCount() > 0 || std::ranges::any_of(m_movers, [](const Mover& mover) {
           return mover.simulated->GetType() == b2_dynamicBody;
         });
}

// True when the body has something to simulate.
bool PhysicsWorld::TakeOver(Mover& mover) {
  Body& body = *mover.body;
  const bool isNew = !mover.simulated;
  if (isNew) {
    const Place& place = PlaceNow(mover);
    b2BodyDef definition;
    definition.position = place.position;
    definition.angle = place.radians;
    definition.linearDamping = std::max(body.m_drag, 0.0f);
    definition.angularDamping = std::max(body.m_angularDrag, 0.0f);
    definition.fixedRotation = body.m_fixedRotation;
    mover.simulated = m_world.CreateBody(&definition);
  }

  const bool disturbed = std::exchange(body.m_disturbed, false);
  const bool moved = body.GetNode().WorldMatrix() != mover.seen;
  if (isNew || disturbed) TakeOverSettings(mover);
  if (moved) TakeOverPlace(mover);
  if (isNew && !disturbed && body.startsAsleep) mover.simulated->SetAwake(false);
  return disturbed || moved || IsMoving(*mover.simulated);
}

void PhysicsWorld::TakeOverSettings(Mover& mover) {
  const Body& body = *mover.body;
  b2Body& simulated = *mover.simulated;
  const bool isDynamic = body.m_kind == Body::Kind::Dynamic;
  simulated.SetType(isDynamic ? b2_dynamicBody : b2_kinematicBody);
  simulated.SetEnabled(body.m_simulated);
  simulated.SetGravityScale(body.m_gravityScale);
  simulated.SetAwake(true);
  RestoreMass(simulated);
  if (!isDynamic) return;
  simulated.SetLinearVelocity(ToBox(body.m_velocity));
  simulated.SetAngularVelocity(glm::radians(body.m_angularVelocity));
}

void PhysicsWorld::TakeOverPlace(Mover& mover) {
  b2Body& simulated = *mover.simulated;
  const Node& node = mover.body->GetNode();
  mover.seen = node.WorldMatrix();
  const Place& place = PlaceNow(mover);
  const float radians = Unwound(place.radians, simulated.GetAngle());
  const b2Vec2 way = place.position - simulated.GetPosition();

  if (simulated.GetType() == b2_kinematicBody && way.Length() < kLongestGlide) {
    simulated.SetLinearVelocity(1 / Clock::kPhysicsStep * way);
    simulated.SetAngularVelocity((radians - simulated.GetAngle()) / Clock::kPhysicsStep);
    return;
  }
  simulated.SetTransform(place.position, radians);
  simulated.SetAwake(true);
  Pin(mover);
}

void PhysicsWorld::Pin(Mover& mover) {
  if (mover.hinge) m_world.DestroyJoint(std::exchange(mover.hinge, nullptr));
  const Node& node = mover.body->GetNode();
  const Ref<Hinge> hinge = node.Get<Hinge>();
  if (!hinge || !hinge->IsEnabled()) return;

  b2RevoluteJointDef joint;
  joint.Initialize(m_ground, mover.simulated, ToBox(Vec2(node.ToWorld(Vec3(hinge->anchor, 0)))));
  joint.referenceAngle -= Unwound(glm::radians(node.LocalRotation().z - hinge->m_restAngle), 0);
  joint.collideConnected = true;
  joint.enableLimit = hinge->limits.x < hinge->limits.y;
  if (joint.enableLimit) {
    joint.lowerAngle = glm::radians(hinge->limits.x);
    joint.upperAngle = glm::radians(hinge->limits.y);
  }
  mover.hinge = m_world.CreateJoint(&joint);
}

// True when its shapes were made anew.
bool PhysicsWorld::TakeOver(Shape& shape) {
  const Mat4& matrix = shape.collider->GetNode().WorldMatrix();
  if (!shape.stale && matrix == shape.seen) return false;
  shape.seen = matrix;

  Mover* mover = MoverOf(shape);
  const Place place = mover ? PlaceNow(*mover) : Place{};
  const b2Transform frame(place.position, b2Rot(place.radians));
  Outline& outline = m_outline;
  shape.collider->WorldOutline(outline);
  for (Vec2& point : outline.points) point = FromBox(b2MulT(frame, ToBox(point)));
  if (!shape.stale && AreAlike(outline, shape.outline)) return false;

  RemoveFixtures(shape);
  shape.stale = false;
  std::swap(shape.outline, outline);
  shape.holder = mover ? mover->simulated : m_ground;
  AddFixtures(shape);
  return true;
}

void PhysicsWorld::Push(Mover& mover) {
  Body& body = *mover.body;
  if (!body.m_simulated) return;
  mover.simulated->ApplyForceToCenter(ToBox(std::exchange(body.m_force, Vec2(0))), false);
  mover.simulated->ApplyTorque(std::exchange(body.m_torque, 0), false);
}

void PhysicsWorld::HandBack(Mover& mover) {
  b2Body& simulated = *mover.simulated;
  Body& body = *mover.body;
  Node& node = body.GetNode();
  if (simulated.GetType() == b2_kinematicBody) {
    const Place& place = PlaceNow(mover);
    simulated.SetTransform(place.position, place.radians);
    simulated.SetLinearVelocity(b2Vec2_zero);
    simulated.SetAngularVelocity(0);
    return;
  }

  body.m_velocity = FromBox(simulated.GetLinearVelocity());
  body.m_angularVelocity = glm::degrees(simulated.GetAngularVelocity());
  // Below a parent that is scaled to nothing, no local position stands for a place in the world.
  const Vec3 scale = node.WorldScale();
  if (!IsMoving(simulated) || scale.x * scale.y == 0) return;
  const Vec3 turn = node.WorldRotation();
  node.SetWorldPosition(Vec3(FromBox(simulated.GetPosition()), node.WorldPosition().z));
  node.SetWorldRotation({turn.x, turn.y, glm::degrees(Unwound(simulated.GetAngle(), 0))});
  mover.seen = node.WorldMatrix();
  ++m_placesTaken;  // It carries the nodes below it along.
}

// Box2D reports no contact between two bodies that are not dynamic, and a trigger needs those too.
void PhysicsWorld::SendContacts() {
  if (m_listenerCount == 0) return;
  ++m_boxesTaken;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> contacts;
  for (Shape& shape : m_shapes) {
    if (!shape.listens) continue;
    std::vector<Ref<Collider>>& before = m_touched;
    before.clear();
    std::swap(before, shape.touching);
    for (Shape& other : m_shapes) {
      const bool isSameBody = other.holder == shape.holder && shape.holder != m_ground;
      if (isSameBody || &other.collider->GetNode() == &shape.collider->GetNode()) continue;
      if (!shape.collider->IsTrigger() && !other.collider->IsTrigger()) continue;
      if (!Overlap(shape.fixtures, BoxesOf(shape), other.fixtures, BoxesOf(other))) continue;
      shape.touching.emplace_back(other.collider);
      if (std::ranges::count(before, shape.touching.back()) == 0) {
        contacts.emplace_back(shape.collider, other.collider);
      }
    }
  }
  m_touched.clear();
  for (const auto& [listener, other] : contacts) listener->GetNode().Send(kContactHandler, other);
}

// Nothing moves a node between the first look of a step and the handing back but the handing back
// of a dynamic body, which takes the places anew.
const PhysicsWorld::Place& PhysicsWorld::PlaceNow(Mover& mover) {
  if (mover.placeTaken != m_placesTaken) {
    mover.place = PlaceOf(mover.body->GetNode());
    mover.placeTaken = m_placesTaken;
  }
  return mover.place;
}

// The nearest body on or above the shape's node. Only a body that comes or goes, or a node above
// the shape that is given another parent (which makes the shape stale), changes it.
PhysicsWorld::Mover* PhysicsWorld::MoverOf(Shape& shape) {
  if (shape.stale || shape.moversFound != m_moversChanged) {
    shape.mover = -1;
    shape.moversFound = m_moversChanged;
    for (const Node* node = &shape.collider->GetNode(); node && shape.mover < 0;
         node = node->ParentOrNull()) {
      const auto found = std::ranges::find(m_movers, node,
                                           [](const Mover& each) { return &each.body->GetNode(); });
      if (found != m_movers.end()) shape.mover = static_cast<int>(found - m_movers.begin());
    }
  }
  return shape.mover < 0 ? nullptr : &m_movers[shape.mover];
}

// Each fixture's box as its body now lies; bodies lie still while contacts are looked for.
const std::vector<b2AABB>& PhysicsWorld::BoxesOf(Shape& shape) {
  if (shape.boxesTaken != m_boxesTaken) {
    shape.boxes.clear();
    for (const b2Fixture* fixture : shape.fixtures) shape.boxes.push_back(BoxOf(*fixture));
    shape.boxesTaken = m_boxesTaken;
  }
  return shape.boxes;
}

void PhysicsWorld::AddFixtures(Shape& shape) {
  b2FixtureDef fixture;
  fixture.density = 1;
  fixture.isSensor = shape.collider->IsTrigger();
  fixture.friction = std::max(shape.collider->Material().friction, 0.0f);
  fixture.restitution = shape.collider->Material().bounciness;
  ForEachBoxShape(shape.outline, [&](const b2Shape& boxShape) {
    fixture.shape = &boxShape;
    shape.fixtures.push_back(shape.holder->CreateFixture(&fixture));
  });
  RestoreMass(*shape.holder);
}

void PhysicsWorld::RemoveFixtures(Shape& shape) {
  shape.stale = true;
  b2Body* holder = std::exchange(shape.holder, nullptr);
  if (!holder) return;
  for (b2Fixture* fixture : std::exchange(shape.fixtures, {})) holder->DestroyFixture(fixture);
  RestoreMass(*holder);
}

// Box2D takes the mass from the shapes whenever they change, but a `Body` states its own.
void PhysicsWorld::RestoreMass(b2Body& simulated) const {
  if (simulated.GetType() != b2_dynamicBody) return;
  simulated.ResetMassData();
  b2MassData data;
  simulated.GetMassData(&data);
  const auto mover = std::ranges::find(m_movers, &simulated, &Mover::simulated);
  const float mass = std::max(mover->body->m_mass, kLeastMass);
  data.I = data.mass > 0 ? data.I * mass / data.mass : mass;
  data.mass = mass;
  simulated.SetMassData(&data);
}

}  // namespace lumora
