#include "slot/kit/displays/pulse_drop_instant_win_hud.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "tests/support/framework_test.h"

namespace lumora {
namespace {

class PulseDropInstantWinHUDTest : public FrameworkTest {
 protected:
  Node& m_canvas = BuildCanvas(R"(
    {"name": "Hud", "extends": "kit/counters/animated_number",
     "components": {"PulseDropInstantWinHUD": {"m_InstantWinCoinsText": "."}}})");
  Node& m_hud = *m_canvas.Find("Hud");
  PulseDropInstantWinHUD& Hud() { return *m_hud.Get<PulseDropInstantWinHUD>(); }
};

// It rests 0.15 s after its count, and the caller's hide delay more, then drops for a second.
TEST_F(PulseDropInstantWinHUDTest, AHideDelayLengthensItsRest) {
  for (const auto& [hideDelay, shownAt, hiddenAt] :
       {std::tuple{0.0f, 1.0f, 1.3f}, std::tuple{1.0f, 2.0f, 2.3f}}) {
    Hud().ShowInstantWinCoins(2500, 0, hideDelay);
    Step();
    EXPECT_EQ(m_hud.Get<Text>()->GetText(), "2,500");
    EXPECT_EQ(m_hud.LocalScale(), Vec3(1));  // Not counted: no pop-in.
    RunFor(shownAt);
    EXPECT_TRUE(m_hud.IsActiveSelf()) << hideDelay;
    RunFor(hiddenAt - shownAt);
    EXPECT_FALSE(m_hud.IsActiveSelf()) << hideDelay;
  }
}

TEST_F(PulseDropInstantWinHUDTest, AMultipliedAmountPulsesOnceThenDrops) {
  Hud().ShowInstantMultiflyCoins(700, 0.75f);
  RunFor(0.12f);
  EXPECT_NEAR(m_hud.LocalScale().x, 1.3f, 0.02f);
  RunFor(0.5f);
  EXPECT_EQ(m_hud.LocalScale(), Vec3(1));
  RunFor(0.2f);
  EXPECT_EQ(m_hud.Get<Text>()->GetText(), "700");
  RunFor(0.9f);  // The drop began at 0.9 s.
  EXPECT_TRUE(m_hud.IsActiveSelf());
  RunFor(0.3f);
  EXPECT_FALSE(m_hud.IsActiveSelf());
}

// A pulse of a style of its own: its height, its rest after the count and the length of its drop.
TEST_F(PulseDropInstantWinHUDTest, APulseTakesItsStyle) {
  Hud().ShowInstantMultiflyCoins(700, 0.5f,
                                 {.restAfterCount = 1.1f, .scale = 1.35f, .hidesAfter = 1.25f});
  RunFor(0.12f);
  EXPECT_NEAR(m_hud.LocalScale().x, 1.35f, 0.02f);
  RunFor(2.6f);  // The drop began at 1.6 s.
  EXPECT_TRUE(m_hud.IsActiveSelf());
  RunFor(0.2f);
  EXPECT_FALSE(m_hud.IsActiveSelf());
}

}  // namespace
}  // namespace lumora
