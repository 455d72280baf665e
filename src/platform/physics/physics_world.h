#pragma once

#include <box2d/box2d.h>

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
  };

  static Place PlaceOf(const Node& node);

  void Step();
  bool TakeOver(Mover& mover);
  void TakeOverSettings(Mover& mover);
  void TakeOverPlace(Mover& mover);
  void Pin(Mover& mover);
  bool TakeOver(Shape& shape);
  void Push(Mover& mover);
  void HandBack(Mover& mover);
  void SendContacts();

  const Mover* MoverOf(const Collider& collider) const;
  void AddFixtures(Shape& shape);
  void RemoveFixtures(Shape& shape);
  void RestoreMass(b2Body& simulated) const;

  b2World m_world;
  b2Body* m_ground;
  std::vector<Mover> m_movers;
  std::vector<Shape> m_shapes;
  int m_listenerCount = 0;
};

}  // namespace lumora
