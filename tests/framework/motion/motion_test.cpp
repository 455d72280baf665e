/*
 * Checks the path of a curved move, the angle of a 2D look-at, the spread of a list shuffle and
 * the automatic start of a skeleton animation. The tests share no state and use the fixture mainly
 * to advance frames and build nodes.
 */
#include <set>

#include "framework/extensions/list_extensions.h"
#include "framework/extensions/transform_extensions.h"
#include "framework/motion/curve_motion.h"
#include "framework/motion/skeleton_auto_play.h"
#include "platform/animation/skeleton.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using Motion = PlatformTest;

TEST_F(Motion, ACurveArcsAroundACentreThatTheBendPlaces) {
  // Over 8 units, a centre 3 below the line is 5 from both ends, so the arc peaks at 2.
  const std::pair<float, float> peaks[] = {{0.7f, 2}, {-0.7f, -2}, {5, 4}};
  for (const auto& [setting, expectedPeak] : peaks) {
    Node& node = Node::Create("Wild");
    auto& motion = node.Add<CurveMotion>();
    // Equal limits leave a single possible bend, so the peak can be predicted.
    motion.curveMin = motion.curveMax = setting;
    motion.Play({8, 0, 0});
    float peak = 0;
    for (int frame = 0; frame < 40; ++frame, Step()) {
      // Compares sizes but keeps the sign, so an arc below the line gives a negative peak.
      if (std::abs(node.WorldPosition().y) > std::abs(peak)) peak = node.WorldPosition().y;
    }
    EXPECT_NEAR(peak, expectedPeak, 0.02f) << setting;
    EXPECT_NEAR(node.WorldPosition().x, 8, 1e-4f);
    EXPECT_NEAR(node.WorldPosition().y, 0, 1e-4f);
  }
}

TEST_F(Motion, LookingAtATargetAllowsForTheForwardAxis) {
  Node& node = Node::Create("Arrow");
  TransformExtensions::LookAt2D(node, Vec3(0, 5, 0), {0, 1});
  EXPECT_NEAR(node.WorldRotation().z, 0, 1e-3f);
  // The target is at 90 degrees and the axis {1, 0} at 0, so the node turns by 90; the axis {0, 1}
  // already points there.
  TransformExtensions::LookAt2D(node, Vec3(0, 5, 0), {1, 0});
  EXPECT_NEAR(node.WorldRotation().z, 90, 1e-3f);
}

TEST_F(Motion, AShuffleReachesEveryOrder) {
  std::set<std::vector<int>> orders;
  // With even odds, 100 shuffles miss one of the 6 orders less than once in ten million runs.
  for (int i = 0; i < 100; ++i) {
    std::vector<int> list{1, 2, 3};
    IListExtensions::Shuffle(list);
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(Motion, AutoPlayWaitsForItsSkeletonAndPlaysAtEachActivation) {
  Node& node = Build(R"({"components": {"SkeletonAutoPlay": {"animationName": "idle"}}})");
  Step(2);
  Skeleton& skeleton = node.Add<Skeleton>();
  Step();
  ASSERT_TRUE(skeleton.Current());
  skeleton.Play("win");
  // No frame passes before the check, so activation itself has to replace "win" with "idle".
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_EQ(skeleton.Current()->Name(), "idle");
}

}  // namespace
}  // namespace lumora
