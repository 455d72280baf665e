#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace lumora {

// Keeps Box2D in step with the active bodies and colliders. For the sources of this folder alone.
//
// Without a body or a contact handler it does nothing. With them, a step in which all is at rest
// only looks whether their nodes have moved.
class PhysicsWorld : public Object {
 public:
  PhysicsWorld();

  void Add(Body& body);
  void Remove(const Body& body);
  void Add(Collider& collider);
  void Remove(const Collider& collider);
  // Makes the collider's shapes anew before the next step.
  void Refresh(const Collider& collider);

  std::vector<Ref<Collider>> Colliders() const;

 private:
  // Where a node is in the plane.
  struct Place {
    b2Vec2 position{0, 0};
    float radians = 0;
  };

  struct Mover {
    Body* body;
    b2Body* simulated = nullptr;
    b2Joint* hinge = nullptr;
    Mat4 seen{0};  // The node's world matrix when the two last agreed.
    Place place;   // The node's, while `placeTaken` is the world's `m_placesTaken`.
    uint64_t placeTaken = 0;
  };

  struct Shape {
    Collider* collider;
    bool listens = false;
    bool stale = true;
    b2Body* holder = nullptr;  // A mover's, or the ground.
    std::vector<b2Fixture*> fixtures;
    Collider::Outline outline;  // In the holder's space.
    Mat4 seen{0};
    std::vector<Ref<Collider>> touching;
    // The mover whose body holds it, by its index, found while `moversFound` is the world's
    // `m_moversChanged`; -1 for none.
    int mover = -1;
    uint64_t moversFound = 0;
    // The fixtures' boxes in the world, while `boxesTaken` is the world's `m_boxesTaken`.
    std::vector<b2AABB> boxes;
    uint64_t boxesTaken = 0;
  };

  static Place PlaceOf(const Node& node);

  void Step();
  bool NeedsSolving() const;
  bool TakeOver(Mover& mover);
  void TakeOverSettings(Mover& mover);
  void TakeOverPlace(Mover& mover);
  void Pin(Mover& mover);
  bool TakeOver(Shape& shape);
  void Push(Mover& mover);
  void HandBack(Mover& mover);
  void SendContacts();

  const Place& PlaceNow(Mover& mover);
  Mover* MoverOf(Shape& shape);
  const std::vector<b2AABB>& BoxesOf(Shape& shape);
  void AddFixtures(Shape& shape);
  void RemoveFixtures(Shape& shape);
  void RestoreMass(b2Body& simulated) const;

  b2World m_world;
  b2Body* m_ground;
  std::vector<Mover> m_movers;
  std::vector<Shape> m_shapes;
  int m_listenerCount = 0;
  // Counts that make what was worked out from them stale: the places of the nodes (each step, and
  // whenever the step moves a node), the movers that hold a shape (a body coming or going), and
  // the boxes of the fixtures (each look for contacts).
  uint64_t m_placesTaken = 1;
  uint64_t m_moversChanged = 1;
  uint64_t m_boxesTaken = 1;
  Collider::Outline m_outline;           // Room for a shape's outline while it is compared.
  std::vector<Ref<Collider>> m_touched;  // Room for what a listener touched before.
};

}  // namespace lumora
