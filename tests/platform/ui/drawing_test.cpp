/*
 * Checks the pixels that canvases really produce, by taking a screenshot and reading single points
 * of it. Points are given from the middle of the screen with y upwards, and PixelAt turns them
 * into bitmap rows, which count downwards.
 */
#include "platform/render/screenshot.h"
#include "platform/ui/curved_canvas.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using CanvasDrawingTest = UiTest;

constexpr Vec2 kMiddle(667, 375);

// At an offset from the middle of the screen.
Pixel PixelAt(const Bitmap& shot, int x, int y = 0) { return shot.At(667 + x, 375 - y); }

TEST_F(CanvasDrawingTest, GraphicsInheritFromTheNodesAboveThem) {
  // The parent reaches from -100 to 0 and the square from -50 to 50. Over black, half alpha gives
  // 128, and a half grey tint halves that to 64. A canvas with its own sorting still inherits
  // both.
  const struct {
    const char* parent;  // Of a white square whose right half lies outside the parent.
    int left;
    int right;
  } cases[] = {
      {R"({})", 255, 255},
      {R"({"CanvasGroup": {"alpha": 0.5}})", 128, 128},
      {R"({"CanvasGroup": {"alpha": 0.5}, "Tint": {"color": "#808080"}})", 64, 64},
      {R"({"CanvasGroup": {"alpha": 0.5}, "Tint": {"color": "#808080"},
           "Canvas": {"ownSorting": true}})",
       64, 64},
      {R"({"Mask": {}})", 255, 0},
      {R"({"Canvas": {"enabled": false}})", 0, 0},
      {R"({"Button": {"interactable": false}})", 178, 178},
  };
  for (const auto& [parent, left, right] : cases) {
    Node& canvas = BuildCanvas(R"({"position": [-50, 0], "size": [100, 100], "components": )" +
                               std::string(parent) + R"(, "children": [
        {"position": [50, 0], "size": [100, 100], "components": {"Image": {}}}]})");
    const Bitmap shot = TakeScreenshot();
    EXPECT_NEAR(PixelAt(shot, -25).r, left, 2) << parent;
    EXPECT_NEAR(PixelAt(shot, 25).r, right, 2) << parent;
    // Keeps this square out of the next screenshot.
    canvas.SetActive(false);
  }
}

TEST_F(CanvasDrawingTest, APressedButtonLooksSmallerButItsNodeIsUntouched) {
  Node& button = BuildCanvas(R"({"size": [200, 200],
      "components": {"Image": {}, "Button": {"pressedScale": 0.5, "pressedTint": "#808080"}}})")
                     .Child(0);
  // Not released, so the screenshot shows the pressed look. At half scale the button ends at 50,
  // between the two points read below.
  PressAt(kMiddle);
  const Bitmap shot = TakeScreenshot();
  EXPECT_NEAR(PixelAt(shot, 40).r, 128, 2);
  EXPECT_EQ(PixelAt(shot, 60).r, 0);
  EXPECT_EQ(button.LocalScale(), Vec3(1));
}

TEST_F(CanvasDrawingTest, ACurvedCanvasBowsAStraightBar) {
  BuildCanvas(R"({"position": [0, 200], "size": [1334, 10], "components": {"Image": {}}})")
      .Add<CurvedCanvas>()
      .amount = 0.4f;
  const Bitmap shot = TakeScreenshot();
  EXPECT_EQ(PixelAt(shot, 0, 200).r, 255);
  // Moving just the bar's corners would leave it straight, at 200 * 1.4 = 280. It bows only if
  // points in between are moved too.
  EXPECT_EQ(PixelAt(shot, 333, 220).r, 255);
  EXPECT_EQ(PixelAt(shot, 333, 200).r, 0);
}

}  // namespace
}  // namespace lumora
