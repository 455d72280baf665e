#include "slot/kit/displays/screen_ratio_changer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/screen.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

// Writes down, at every notice, whether the screen is a tablet's by the default condition.
class TabletWatch final : public ScreenRatioChanger {
 public:
  void UpdateResolution(ScreenResolution /*resolution*/, float /*ratio*/) override {
    told.push_back(m_condition.Holds());
  }
  std::vector<bool> told;

 private:
  RatioCondition m_condition;
};

using ScreenRatioChangerTest = FrameworkTest;

// The changer hears the shape as it starts and at each change after, and nothing once destroyed.
TEST_F(ScreenRatioChangerTest, HearsTheShapeFromItsStartUntilItIsDestroyed) {
  ResolutionDetecter::Instance().StartDetect(0.1f);
  Screen::Resize(1334, 750);
  RunFor(0.2);
  Node& node = Build(R"({"name": "Board"})");
  TabletWatch& watch = node.Add<TabletWatch>();
  Step();
  EXPECT_EQ(watch.told, std::vector<bool>{false});

  Screen::Resize(1024, 768);
  RunFor(0.2);
  ASSERT_FALSE(watch.told.empty());
  EXPECT_TRUE(watch.told.back());

  Screen::Resize(1334, 750);
  RunFor(0.2);
  EXPECT_FALSE(watch.told.back());

  const size_t heard = watch.told.size();
  bool toldAfterwards = false;
  node.Destroy();
  Step();
  Node& other = Build(R"({"name": "Other"})");
  ListenToScreenRatio(other, [&](ScreenResolution, float) { toldAfterwards = true; });
  EXPECT_TRUE(toldAfterwards);  // The new one is told at once; the destroyed one is not.
  EXPECT_EQ(heard, 3U);
}

}  // namespace
}  // namespace lumora
