#include "slot/kit/displays/gauge.h"

#include <gmock/gmock.h>

#include "tests/support/framework_test.h"

namespace lumora {
namespace {

TEST(GaugeScaleTest, StepsOfAGauge) {
  const GaugeScale box{.full = 22000, .bands = 10, .last = 9};
  const std::vector<std::pair<int64_t, int>> cases = {
      {-5, 0},   {0, 0},     {1, 1},     {2199, 1},  {2200, 2},  {4399, 2},
      {4400, 3}, {15000, 7}, {17599, 8}, {17600, 9}, {50000, 9},
  };
  for (const auto& [gauge, step] : cases) EXPECT_EQ(box.StepOf(gauge), step) << gauge;
}

TEST(MeterTest, AFullMeterStaysFullAndChangesOnce) {
  Meter meter(4);
  EXPECT_EQ(meter.Add(), 1);
  EXPECT_EQ(meter.Add(), 2);
  EXPECT_EQ(meter.Add(), 3);
  EXPECT_FALSE(meter.ChangePending());
  EXPECT_EQ(meter.Add(), 4);
  EXPECT_TRUE(meter.ChangePending());
  // More on a full meter neither cancels its change nor brings another.
  EXPECT_EQ(meter.Add(), 0);
  EXPECT_TRUE(meter.ChangePending());
  meter.MarkChanged();
  EXPECT_EQ(meter.Add(), 0);
  EXPECT_FALSE(meter.ChangePending());
  EXPECT_EQ(meter.lit(), 4);

  meter.Set(4);  // Restored full: its change was made before.
  EXPECT_FALSE(meter.ChangePending());
  meter.Set(9);
  EXPECT_EQ(meter.lit(), 4);
  meter.Reset();
  EXPECT_EQ(meter.Add(), 1);
}

class GaugeStepsTest : public FrameworkTest {
 protected:
  GaugeStepsTest() : m_skeleton(Node::Create("Box").Add<Skeleton>()), m_box(m_skeleton) {}
  std::string Playing() const { return m_skeleton->Current()->Name(); }

  Ref<Skeleton> m_skeleton;
  GaugeSteps m_box;
};

TEST_F(GaugeStepsTest, StepsOnlyToAnotherStep) {
  m_box.ShowAt(0);
  EXPECT_EQ(Playing(), "gauge1");
  EXPECT_EQ(m_skeleton->Current()->timeScale, 0);
  EXPECT_FALSE(m_box.StepTo(1));  // Step 1 is the one it stands on from the start.
  EXPECT_TRUE(m_box.StepTo(2));
  EXPECT_EQ(Playing(), "gauge2");
  Step(120);
  EXPECT_EQ(Playing(), "gaugeLoop2");
  EXPECT_FALSE(m_box.StepTo(2));
  EXPECT_FALSE(m_box.StepTo(0));

  m_box.ShowAt(7);
  EXPECT_EQ(Playing(), "gaugeLoop7");
  EXPECT_EQ(m_box.currentStep(), 7);
}

TEST_F(GaugeStepsTest, AResetForgetsTheStep) {
  m_box.ShowAt(5);
  m_box.Reset();
  EXPECT_EQ(Playing(), "gauge1");
  EXPECT_EQ(m_skeleton->Current()->timeScale, 0);
  // The next gauge in the step shown before fills the empty box again.
  EXPECT_TRUE(m_box.StepTo(5));
  EXPECT_EQ(Playing(), "gauge5");
}

}  // namespace
}  // namespace lumora
