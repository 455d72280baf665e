/*
 * Checks three small lobby widgets, a clock text, a flipping digit and a parallax layer, each by
 * exact values after a known stretch of time or movement.
 */
#include "lobby/high/parallel_move.h"
#include "lobby/widgets/clock_text.h"
#include "lobby/widgets/flip_number.h"
#include "platform/ui/text.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using LobbyWidgetsTest = UiTest;

TEST_F(LobbyWidgetsTest, AClockLeavesWholeDaysOut) {
  EXPECT_EQ(ClockText(86'399, ":"), "23:59:59");
  // 25 hours are 90,000 seconds; without the whole day of 86,400 there remain 3,600, which is one
  // hour.
  EXPECT_EQ(ClockText(25 * 3600, ":"), "01:00:00");
}

TEST_F(LobbyWidgetsTest, AFlipDigitCarriesAndFinishesAnInterruptedFlip) {
  Node& canvas = BuildCanvas(R"({"repeat": 2, "name": "Digit${i}",
    "components": {"FlipNumber": {"_topText": "Top", "_bottomText": "Bottom", "_flipRect": "Flap", "_flipText": "Flap/Text"}},
    "children": [{"repeat": ["Top", "Bottom"], "as": "half", "name": "${halfItem}", "components": {"Text": {}}},
                 {"name": "Flap", "children": [{"name": "Text", "components": {"Text": {}}}]}]})");
  FlipNumber& tens = *canvas.Find("Digit0")->Get<FlipNumber>();
  FlipNumber& ones = *canvas.Find("Digit1")->Get<FlipNumber>();
  const Text& bottom = *canvas.Find("Digit1/Bottom")->Get<Text>();
  ones.SetHead(tens);
  ones.SetNumber(9);

  // 9 + 10 keeps the digit at 9 and 9 + 1 would turn it to 0, but either way the carry reaches the
  // tens at once, while the lower half keeps its old text until the flap lands.
  ones.Flip(10, 1);
  RunFor(0.3);
  EXPECT_EQ(tens.Number(), 1);
  EXPECT_EQ(bottom.GetText(), "9");
  // A new flip first completes the running one, so the lower half jumps to 0, and then borrows
  // from the tens, which go back from 1 to 0.
  ones.Flip(-1, 1);
  EXPECT_EQ(tens.Number(), 0);
  EXPECT_EQ(bottom.GetText(), "0");
  RunFor(1.1);
  EXPECT_EQ(bottom.GetText(), "9");
  EXPECT_FALSE(canvas.Find("Digit1/Flap")->IsActiveSelf());
}

TEST_F(LobbyWidgetsTest, AParallaxLayerWrapsBothWays) {
  Node& canvas = BuildCanvas(
      R"({"name": "Layer", "size": [100, 10], "components": {"ParallelMove": {"_factor": 0.5}}})");
  ParallelMove& layer = *canvas.Find("Layer")->Get<ParallelMove>();
  Step(2);
  ASSERT_EQ(canvas.ChildCount(), 2);
  // Half of each dx is applied, within a width of 100: -160 gives -80, then -60 gives -110, which
  // wraps to -10, then 60 gives 20, which wraps to -80. The second copy stays 100 to the right.
  for (const auto& [dx, x] : {std::pair(-160.0f, -80.0f), {-60.0f, -10.0f}, {60.0f, -80.0f}}) {
    layer.MoveX(dx);
    Step();
    EXPECT_FLOAT_EQ(layer.GetNode().AnchoredPosition().x, x);
    EXPECT_FLOAT_EQ(canvas.Child(0).AnchoredPosition().x, x + 100);
  }
}

}  // namespace

}  // namespace lumora
