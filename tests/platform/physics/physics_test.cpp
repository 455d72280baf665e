/*
 * Builds small scenes from templates, runs simulated time and checks where bodies end up and which
 * contacts triggers report. Motion comes from gravity, forces and torque, or from tweens that move
 * nodes, and the two are mixed to see that physics follows the scene tree. Contacts are gathered
 * by a witness component placed beside the trigger's collider.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactWitness : public Component {
 public:
  void Bind(Binder& b) override {
    Component::Bind(b);
    // Ties the handler's name to the method, by which the contact reaches this component.
    b.Handler("OnContactEnter", &ContactWitness::OnContactEnter);
  }
  // Keeps the name rather than the collider, so the record does not depend on how long the other
  // node lives.
  void OnContactEnter(Collider& other) { touched.push_back(other.GetNode().Name()); }

  std::vector<std::string> touched;
};
LUMORA_COMPONENT(ContactWitness);

using PhysicsTest = PlatformTest;

TEST_F(PhysicsTest, GravityAndForcesMoveOnlySimulatedBodies) {
  Body& body = *Build(R"({"components": {"Body": {"mass": 2, "gravityScale": 0.5},
                                         "CircleCollider": {}}})")
                    .Get<Body>();
  body.AddForce({500, 0});
  RunFor(1);
  // A force of 500 on a mass of 2 accelerates by 250, so a speed of 5 means that it acted for 0.02
  // seconds and not for the whole second. Gravity at half scale gives about 4.9, and the tolerance
  // of 0.11 leaves room for one such step more or less.
  EXPECT_NEAR(body.Velocity().x, 5, 1e-3);
  EXPECT_NEAR(body.Velocity().y, -4.9f, 0.11);

  body.SetSimulated(false);
  const Vec3 place = body.GetNode().WorldPosition();
  EXPECT_NEAR(place.x, 5, 0.11);
  RunFor(1);
  EXPECT_EQ(body.GetNode().WorldPosition(), place);
}

TEST_F(PhysicsTest, BallsStayInADrumThatIsScaledAndCarriedAbout) {
  // The balls start 42 apart, from -147 to 147. With a radius of 20 they clear one another by 2,
  // and the outermost reach 167 in a ring of 200. The scale of 0 during the first frames must not
  // upset them.
  Node& drum = Build(R"({"scale": 0, "components": {"EdgeCollider": {"ringRadius": 200}},
    "children": [{"repeat": 8, "name": "Ball${i}", "position": ["${i * 42 - 147}", 0],
                  "components": {"Body": {}, "CircleCollider": {"radius": 20}}}]})");
  Step(5);
  drum.SetLocalScale(0.01f);
  for (int i = 0; i < drum.ChildCount(); ++i) {
    // A bounciness above 1 adds speed at each bounce; together with strong gravity on five balls
    // and a moving drum, this tries hard to throw them out.
    drum.Child(i).Get<Collider>()->SetMaterial({.friction = 0.6f, .bounciness = 1.1f});
    drum.Child(i).Get<Body>()->SetGravityScale(i < 5 ? 50 : 0);
  }
  MoveXTo(drum, 10, 1);
  RunFor(4);
  for (Node* ball : drum.Children()) {
    ball->Get<Collider>()->SetMaterial({.friction = 1});
    ball->Get<Body>()->SetGravityScale(0.98f);
  }
  RunFor(15);
  for (const Node* ball : drum.Children()) {
    // A ball resting against the ring has its centre at 200 - 20 = 180, so 185 allows a slight
    // overlap, and a height below -80 means that it has settled in the lower part.
    EXPECT_LT(glm::length(ball->LocalPosition()), 185) << ball->Name();
    EXPECT_LT(ball->LocalPosition().y, -80) << ball->Name();
  }

  // As a trigger the ball is no longer held by the ring and must fall past its lowest point at
  // -200.
  drum.Child(0).Get<Collider>()->SetTrigger(true);
  drum.Child(0).Get<Body>()->SetGravityScale(1);
  RunFor(1);
  EXPECT_LT(drum.Child(0).LocalPosition().y, -250);
}

TEST_F(PhysicsTest, APointerIsStruckByPinsAndKickedByTorque) {
  Node& root = Build(R"({"children": [
    {"name": "Wheel", "rotation": 20, "children": [{"name": "Pin", "position": [0, 2],
      "components": {"Body": {"kind": "Kinematic"}, "CircleCollider": {"radius": 0.06}}}]},
    {"name": "Pointer", "position": [0, 2.5], "components": {
      "Body": {"gravityScale": 4, "drag": 6, "angularDrag": 6}, "Hinge": {"limits": [-50, 50]},
      "BoxCollider": {"size": [0.1, 0.5], "offset": [0, -0.25]}}}]})");
  Node& pointer = *root.Find("Pointer");
  // Stops as soon as the pointer comes within 5 degrees of the angle, since it may only pass
  // through it; false means that it never did in the time allowed.
  const auto swingsTo = [&](float degrees) {
    return RunUntil([&] { return std::abs(pointer.LocalRotation().z - degrees) < 5; }, 2);
  };
  const auto comesToRest = [&] {
    RunFor(3);
    return std::abs(pointer.LocalRotation().z) < 1 &&
           glm::distance(pointer.LocalPosition(), Vec3(0, 2.5f, 0)) < 0.01f;
  };

  // The pin goes from 20 degrees to -40 and so passes the top, at a height of 2, just where the
  // pointer's tip hangs: 2.5 less its length of 0.5.
  RotateBy(root.Find("Wheel"), {0, 0, -60}, 2).Ease(Ease::Linear);
  EXPECT_TRUE(swingsTo(20));
  EXPECT_TRUE(comesToRest());

  // Moves the pointer's parent, so the later check of its local position shows that the hinge went
  // along. The torque then drives it up to the hinge's limit of 50.
  root.SetLocalPosition({3, 1, 0});
  pointer.Get<Body>()->AddTorque(500);
  EXPECT_TRUE(swingsTo(50));
  EXPECT_TRUE(comesToRest());
}

TEST_F(PhysicsTest, ATriggerHearsOfEachEntryOnce) {
  Node& root = Build(R"({"children": [
    {"name": "Sensor", "components": {"BoxCollider": {"isTrigger": true}, "ContactWitness": {}}},
    {"name": "Peg", "position": [-3, 0], "components": {"CircleCollider": {}}}]})");
  // The peg crosses the sensor on the way out and again on the way back, so it is heard twice.
  MoveXTo(root.Find("Peg"), 3, 1).Loops(2, LoopStyle::Yoyo);
  RunFor(2);
  EXPECT_THAT(root.GetInChildren<ContactWitness>()->touched, ElementsAre("Peg", "Peg"));
}

// A world of kinematic bodies alone, as a prize wheel's pins striking its pointer: nothing in it is
// solved, and the pins still strike the trigger where their nodes are, each once, in turn.
TEST_F(PhysicsTest, ATriggerHearsOfEachPinThatAWheelCarriesPast) {
  Node& root = Build(R"({"children": [
    {"name": "Wheel", "children": [{"repeat": 4, "name": "Spoke${i}", "rotation": "${45 + i * 90}",
      "children": [{"name": "Pin${i}", "position": [0, 2],
                    "components": {"Body": {"kind": "Kinematic"}, "CircleCollider": {"radius": 0.1}}}]}]},
    {"name": "Pointer", "position": [0, 2.2],
     "components": {"BoxCollider": {"isTrigger": true, "size": [0.2, 0.6]}, "ContactWitness": {}}}]})");
  // The wheel turns 180 degrees a second. The pins start 45, 135, 225 and 315 degrees before the
  // top and reach it after 0.25, 0.75, 1.25 and 1.75 seconds, so three have passed at 1.5 and the
  // fourth follows.
  RotateBy(root.Find("Wheel"), {0, 0, -360}, 2).Ease(Ease::Linear);
  RunFor(1.5f);
  EXPECT_THAT(root.GetInChildren<ContactWitness>()->touched, ElementsAre("Pin0", "Pin1", "Pin2"));
  RunFor(1);
  EXPECT_THAT(root.GetInChildren<ContactWitness>()->touched,
              ElementsAre("Pin0", "Pin1", "Pin2", "Pin3"));
}

// Far from the origin, where rounding is coarser: a peg that comes to rest against the sensor's
// edge touches it, and one that stops a hundredth short does not.
TEST_F(PhysicsTest, ATriggerHearsOfAGrazeButNotOfANearMiss) {
  Node& root = Build(R"({"position": [1000, 0], "children": [
    {"name": "Sensor", "components": {"BoxCollider": {"isTrigger": true, "size": [2, 2]},
                                      "ContactWitness": {}}},
    {"name": "Grazes", "position": [-3, 0], "components": {"CircleCollider": {"radius": 0.5}}},
    {"name": "Misses", "position": [3, 0], "components": {"CircleCollider": {"radius": 0.5}}}]})");
  // The sensor's edges lie 1 from its middle and the pegs have a radius of 0.5: a centre at -1.5
  // just touches, while one at 1.52 leaves a gap of 0.02.
  MoveXTo(root.Find("Grazes"), -1.5f, 1);
  MoveXTo(root.Find("Misses"), 1.52f, 1);
  RunFor(2);
  EXPECT_THAT(root.GetInChildren<ContactWitness>()->touched, ElementsAre("Grazes"));
}

TEST_F(PhysicsTest, FindsTheEnabledCollidersAtAPoint) {
  // The offset box spans 0 to 2 along its length and -0.5 to 0.5 across. Doubled, turned by 90
  // degrees and moved to x = 5, it covers x from 4 to 6 and y from 0 to 4, so the points below lie
  // just inside or just outside. The depth scale of 0 must not matter.
  Node& node = Build(R"({"position": [5, 0], "rotation": 90, "scale": [2, 2, 0],
                         "components": {"BoxCollider": {"size": [2, 1], "offset": [1, 0]}}})");
  EXPECT_THAT(Collider::AllAt({5.9f, 3.9f}), ElementsAre(node.Get<Collider>()));
  EXPECT_THAT(Collider::AllAt({6.1f, 2}), IsEmpty());
  EXPECT_THAT(Collider::AllAt({5, -0.1f}), IsEmpty());
  node.Get<Collider>()->SetEnabled(false);
  // This point is the middle of the box, so only the disabled collider explains the empty result.
  EXPECT_THAT(Collider::AllAt({5, 2}), IsEmpty());
}

}  // namespace
}  // namespace lumora
