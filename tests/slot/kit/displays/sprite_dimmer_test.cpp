#include "slot/kit/displays/sprite_dimmer.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

class SpriteDimmerTest : public PlatformTest {
 protected:
  Node& m_node = Build(R"({"name": "Dim", "size": [8, 6],
    "components": {"Sprite": {"picture": {"panel": "#ffffff"}},
                   "SpriteDimmer": {"color": "#000000b0", "duration": 0.2}}})");
  SpriteDimmer& Panel() { return *m_node.Get<SpriteDimmer>(); }
  Sprite& Drawn() { return *m_node.Get<Sprite>(); }
};

// It waits unseen, fades in to its colour over its time and out again, and a show in the middle
// of a fade-out starts from where the fade had come to.
TEST_F(SpriteDimmerTest, FadesInToItsColourAndOutAgain) {
  EXPECT_FALSE(Drawn().IsEnabled());
  Panel().Show();
  EXPECT_TRUE(Drawn().IsEnabled());
  RunFor(0.1);
  EXPECT_NEAR(Drawn().color.a, 0.69f / 2, 0.05f);
  RunFor(0.15);
  EXPECT_NEAR(Drawn().color.a, 176 / 255.0f, 1e-3f);
  EXPECT_NEAR(Drawn().color.r, 0, 1e-3f);

  Panel().Hide();
  RunFor(0.1);
  const float halfway = Drawn().color.a;
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.5f);
  Panel().Show();
  Step();
  EXPECT_GE(Drawn().color.a, halfway - 0.05f);
  RunFor(0.25);
  EXPECT_NEAR(Drawn().color.a, 176 / 255.0f, 1e-3f);
  Panel().Hide();
  RunFor(0.25);
  EXPECT_EQ(Drawn().color.a, 0);
  EXPECT_TRUE(Drawn().IsEnabled());
}

}  // namespace
}  // namespace lumora
