/*
 * Tests particles by what reaches the screen. One particle with known motion must land on the same
 * pixel in the world and on a canvas, and the kit's ready-made effects are drawn at several
 * moments of their flight.
 */
#include "platform/render/screenshot.h"
#include "platform/tweens/tweens.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

class ParticleDrawingTest : public UiTest {
 protected:
  ParticleDrawingTest() { Build(R"({"position": [0, 0, -10], "components": {"Camera": {}}})"); }
};

TEST_F(ParticleDrawingTest, FliesAlikeInTheWorldAndOnACanvas) {
  const std::string emitter =
      R"({"components": {"Skeleton": {"color": "#ff0000"}, "ParticleEmitter": {
    "burst": 1, "pictures": ["#fff"], "size": 40, "life": 2, "speed": 300, "direction": 0,
    "gravity": 200}}})";
  for (const bool onCanvas : {false, true}) {
    Node& root = onCanvas ? BuildCanvas(emitter) : Build(emitter);
    RunFor(1);
    const Bitmap shot = TakeScreenshot();
    // From the centre at (667, 375), one second at speed 300 goes 300 to the right, and gravity
    // pulls down by 200 / 2 = 100. White tinted by the Skeleton's colour gives pure red.
    const Pixel at = shot.At(667 + 300, 375 + 100);
    EXPECT_EQ(at.r, 255) << onCanvas;
    EXPECT_EQ(at.g, 0) << onCanvas;
    // A size of 40 reaches 20 to each side, so 30 further right is outside the particle.
    EXPECT_LT(shot.At(667 + 330, 375 + 100).r, 100) << onCanvas;
    root.Destroy();
  }
}

TEST_F(ParticleDrawingTest, TheKitsEffectsLoadAndDraw) {
  Node& canvas = BuildCanvas(R"(
    {"extends": "kit/effects/confetti", "position": [0, 400]},
    {"extends": "kit/effects/coins", "position": [0, -380]},
    {"extends": "kit/effects/sparkles", "position": [-450, -100]},
    {"extends": "kit/effects/burst", "name": "Burst", "position": [450, -100], "active": false},
    {"extends": "kit/effects/trail", "name": "Trail", "position": [-600, 200]})");
  RunFor(2);
  // Started only after the two seconds, so that the burst is still under way in the pictures.
  canvas.Find("Burst")->SetActive(true);
  MoveXTo(canvas.Find("Trail"), -200, 0.5f).Ease(Ease::Linear);
  // 8 * 3 frames take 0.4 seconds, less than the trail's move of 0.5, so it is still moving in the
  // last picture.
  for (int frame = 0; frame < 8; ++frame) {
    Step(3);
    TakeScreenshot();
  }
  Shot("particles");
}

}  // namespace
}  // namespace lumora
