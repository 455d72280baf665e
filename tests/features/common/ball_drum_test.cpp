/*
 * Puts a ball by hand somewhere in a frozen drum, runs one step and checks where the ball is
 * afterwards. The drum is frozen before its first step, so that the correction at the wall can be
 * seen by itself.
 */
#include "features/common/ball_drum.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

constexpr float kRing = 140;
constexpr float kBall = 20;

class BallDrumTest : public PlatformTest {
 protected:
  BallDrumTest() {
    Node& root = Build(R"({"children": [
      {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {"layers": ["UI"]}}},
      {"extends": "kit/ui/canvas", "children": [
        {"extends": "kit/features/drum", "params": {"radius": 140, "ballRadius": 20}}]}]})");
    m_drum = root.GetInChildren<BallDrum>();
    m_drum->Freeze();
    Step();
  }

  Node& FirstBall() { return *m_drum->GetNode().Children().front(); }

  Ref<BallDrum> m_drum;
};

// However far a ball was squeezed into the wall, it comes back whole inside the ring.
TEST_F(BallDrumTest, PutsABallThatReachesIntoTheWallBackWholeInside) {
  // The centre of a ball may be at most 140 - 20 = 120 from the middle. At 130 the ball is partly
  // in the wall; at 160 it lies wholly beyond the ring.
  for (const float reach : {kRing - kBall / 2, kRing + kBall}) {
    FirstBall().SetLocalPosition({0, reach, 0});
    Step();
    EXPECT_NEAR(glm::length(Vec2(FirstBall().LocalPosition())), kRing - kBall, 0.01f) << reach;
  }
}

TEST_F(BallDrumTest, LeavesABallAgainstTheWallWhereItIs) {
  // 119 is just within the limit of 120, so nothing may move the ball.
  FirstBall().SetLocalPosition({kRing - kBall - 1, 0, 0});
  Step();
  EXPECT_NEAR(FirstBall().LocalPosition().x, kRing - kBall - 1, 0.01f);
}

}  // namespace
}  // namespace lumora
