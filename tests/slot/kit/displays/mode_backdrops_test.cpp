#include "slot/kit/displays/mode_backdrops.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

class CrossFadeTest : public PlatformTest {
 protected:
  Node& m_root = Build(R"({"name": "Reels", "children": [
    {"name": "Normal", "components": {"Sprite": {"picture": {"panel": "#ffffff"}}},
     "children": [{"name": "Side", "active": false,
                   "components": {"Sprite": {"picture": {"panel": "#ffffff"}}}}]},
    {"name": "Free", "components": {"Sprite": {"picture": {"panel": "#ffffff"}}}}]})");
  Ref<Node> Normal() { return m_root.Find("Normal"); }
  Ref<Node> Free() { return m_root.Find("Free"); }
  float AlphaOf(const char* path) { return m_root.Find(path)->Get<Sprite>()->color.a; }
};

// The sprites of the mode's backdrop, inactive ones too, fade to the alpha, and the others out.
TEST_F(CrossFadeTest, TheModesBackdropFadesInAndTheOtherOut) {
  Free()->Get<Sprite>()->color.a = 0;
  CrossFadeBackdrops(Normal(), Free(), /*toFree=*/true, 0.8f, 0.5f);
  RunFor(0.25);
  EXPECT_GT(AlphaOf("Normal"), 0.2f);
  EXPECT_LT(AlphaOf("Normal"), 0.8f);
  RunFor(0.3);
  EXPECT_EQ(AlphaOf("Normal"), 0);
  EXPECT_EQ(AlphaOf("Normal/Side"), 0);
  EXPECT_FLOAT_EQ(AlphaOf("Free"), 0.8f);

  CrossFadeBackdrops(Normal(), Free(), /*toFree=*/false, 1, 0.5f);
  RunFor(0.55);
  EXPECT_EQ(AlphaOf("Normal"), 1);
  EXPECT_EQ(AlphaOf("Normal/Side"), 1);
  EXPECT_EQ(AlphaOf("Free"), 0);
  // A backdrop that the template leaves out is passed over.
  CrossFadeBackdrops(Normal(), Ref<Node>(), /*toFree=*/true, 1, 0.5f);
  RunFor(0.55);
  EXPECT_EQ(AlphaOf("Normal"), 0);
}

}  // namespace
}  // namespace lumora
