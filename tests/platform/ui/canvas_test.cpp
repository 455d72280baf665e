/*
 * Checks where canvases and their children land on the screen, and which node the pointer finds
 * there. Scenes are built from JSON, and points are converted both ways, with LocalToScreen and
 * ScreenToLocal, and compared with positions worked out by hand. Screen points are in pixels from
 * the bottom left, with y growing upwards, while a canvas counts from its middle. Hit tests must
 * agree with what is drawn, so sorting, masks, groups, cameras and curving are each tested through
 * the node found at a point.
 */
#include "platform/ui/canvas.h"

#include <glm/common.hpp>

#include "platform/render/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/projection.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using CanvasTest = UiTest;

// Half of the 1334 by 750 screen that these tests expect.
constexpr Vec2 kMiddle(667, 375);

// Gives a word instead of null when no node takes the pointer, so that a failed comparison stays
// readable.
std::string NameAt(Vec2 point) { return NodeAt(point) ? NodeAt(point)->Name() : "nothing"; }

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.05f);
  EXPECT_NEAR(actual.y, expected.y, 0.05f);
}

TEST_F(CanvasTest, CoversTheScreenInDesignPixelsInFrontOfAnyCamera) {
  for (const std::string camera : {R"({"orthographicSize": 5})", R"({"orthographic": false})"}) {
    // Restores the size that the first expectation needs, as the round before left a larger
    // screen.
    Screen::Resize(1334, 750);
    Node& eye = Build(R"({"position": [3, 1, -10], "components": {"Camera": )" + camera + "}}");
    Node& canvas = Build(R"({"components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
        {"anchor": "top-right", "position": [-10, -20]}]})");
    ExpectNear(LocalToScreen(canvas.Child(0)), {1324, 730});

    Screen::Resize(2000, 1500);
    eye.SetLocalPosition({-4, 2, -10});
    Step();
    // The height of 1500 is twice the design's 750, so everything doubles: the width becomes 1000
    // units, and the child's offset of 10 and 20 becomes 20 and 40 pixels.
    ExpectNear(canvas.Size(), {1000, 750});
    ExpectNear(LocalToScreen(canvas.Child(0)), {1980, 1460});
    ExpectNear(*ScreenToLocal(canvas, {0, 0}), {-500, -375});

    // Matching the width alone gives 2000 / 1000 = 2 again, so the odd height of 100 must make no
    // difference. The new fit is expected without a step.
    canvas.Get<CanvasScaler>()->ScaleWithScreen({1000, 100}, CanvasScaler::kMatchWidth);
    ExpectNear(canvas.Size(), {1000, 750});
    // Keeps this camera from serving the canvas of the next round.
    eye.SetActive(false);
  }
}

// Nothing tells a canvas that its camera changed: it finds out in the next frame, whichever
// of the things that its fit is worked out from changed alone.
TEST_F(CanvasTest, FollowsEachChangeOfItsCameraOnItsOwn) {
  Node& eye =
      Build(R"({"position": [3, 1, -10], "components": {"Camera": {"orthographic": false}}})");
  Camera& camera = *eye.Get<Camera>();
  Node& canvas = Build(R"({"components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
      {"anchor": "top-right", "position": [-10, -20]}]})");
  // The changes add up and their order matters. The parent that is moved exists only once the
  // camera was turned by it, the field of view counts only before the camera is flattened, and the
  // orthographic size only after.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { eye.SetLocalPosition({-4, 2, -10}); }},
      {"turned", [&] { eye.SetLocalRotation({0, 0, 30}); }},
      {"turned by its parent", [&] { eye.SetParent(&Build(R"({"rotation": [0, 0, -50]})")); }},
      {"moved by its parent", [&] { eye.ParentOrNull()->SetLocalPosition({2, -1, 0}); }},
      {"zoomed", [&] { camera.fieldOfView = 40; }},
      {"flattened", [&] { camera.orthographic = true; }},
      {"zoomed flat", [&] { camera.orthographicSize = 2; }},
      {"further off", [&] { canvas.Get<Canvas>()->planeDistance = 20; }},
  };
  for (const auto& [change, apply] : changes) {
    // The top right corner of the screen. If it can't be converted, the fallback makes the
    // comparison after the change fail instead of ending the program.
    const Vec2 before = ScreenToLocal(canvas, kMiddle * 2.0f).value_or(Vec2(-1));
    apply();
    Step();
    ExpectNear(LocalToScreen(canvas), kMiddle);
    ExpectNear(LocalToScreen(canvas.Child(0)), {1324, 730});
    ExpectNear(*ScreenToLocal(canvas, kMiddle * 2.0f), before);
    // Stops at the first change that breaks the fit, since the later ones build on it and would
    // blame the wrong cause.
    if (HasFailure()) FAIL() << "after the camera was " << change;
  }
  // And when something else moves the canvas itself.
  canvas.SetLocalPosition({50, 60, 70});
  Step();
  ExpectNear(LocalToScreen(canvas), kMiddle);
  ExpectNear(LocalToScreen(canvas.Child(0)), {1324, 730});
}

TEST_F(CanvasTest, ThePointerFindsWhatIsDrawnLast) {
  // Both nodes cover the middle of the screen and Front is drawn later, so it wins unless its keys
  // prevent it. Transparency, a flat z scale and mirroring don't, but showing its back does,
  // unless the canvas allows that. A sorting order counts only together with ownSorting. Wide
  // reaches from -250 to 650 around the middle, but its mask only from 175 to 225, so it is found
  // there only when its own canvas is unmasked.
  const struct {
    const char* front;  // The keys of a node that follows one named "Back".
    const char* hit;
  } cases[] = {
      {R"("components": {"Image": {"color": "#00000000"}})", "Front"},
      {R"("components": {"GraphicCast": {}}, "scale": [1, 1, 0])", "Front"},
      {R"("components": {"Image": {}}, "scale": [-1, 1])", "Front"},
      {R"("components": {"Image": {}}, "rotation": [0, 180, 0])", "Back"},
      {R"("components": {"Image": {}, "Canvas": {"ignoreReversedGraphics": false}},
          "rotation": [0, 180, 0])",
       "Front"},
      {R"("components": {"Image": {}}, "scale": 0)", "Back"},
      {R"("components": {"Image": {"catchesPointer": false}})", "Back"},
      {R"("components": {"Image": {"enabled": false}})", "Back"},
      {R"("components": {"Text": {"text": "A"}})", "Back"},
      {R"("components": {"Image": {}, "CanvasGroup": {"catchesPointer": false}})", "Back"},
      {R"("components": {"Image": {}, "Canvas": {"enabled": false}})", "Back"},
      {R"("components": {"Image": {}, "Canvas": {"takesPointer": false}})", "Back"},
      {R"("components": {"Image": {}, "Canvas": {"sortingOrder": -1}})", "Front"},
      {R"("components": {"Image": {}, "Canvas": {"sortingOrder": -1, "ownSorting": true}})",
       "Back"},
      {R"("components": {"Mask": {}}, "position": [200, 0], "children": [
          {"name": "Wide", "size": [900, 50], "components": {"Image": {}}}])",
       "Back"},
      {R"("components": {"Mask": {}}, "position": [200, 0], "children": [
          {"name": "Wide", "size": [900, 50],
           "components": {"Image": {}, "Canvas": {"ownSorting": true, "masked": false}}}])",
       "Wide"},
  };
  for (const auto& [front, hit] : cases) {
    Node& canvas = BuildCanvas(R"({"name": "Back", "size": [50, 50], "components": {"Image": {}}},
                                  {"name": "Front", "size": [50, 50], )" +
                               std::string(front) + "}");
    EXPECT_EQ(NameAt(kMiddle), hit) << front;
    // Otherwise the nodes of this round would still lie under the pointer in the next.
    canvas.SetActive(false);
  }
}

TEST_F(CanvasTest, OverlaysComeBeforeDeeperCamerasAndThoseBeforeSortingOrders) {
  Build(R"({"components": {"Camera": {"depth": 50, "layers": ["Popup"]}}})");
  Build(R"({"components": {"Camera": {"layers": ["UI"]}}})");
  // Popup is built before Scene and has the lower sorting order, so only its camera's depth can
  // put it in front.
  Build(R"({"name": "Popup", "layer": "Popup", "components": {"Canvas": {}, "Image": {}}})");
  Build(R"({"name": "Scene", "layer": "UI",
            "components": {"Canvas": {"sortingOrder": 99}, "Image": {}}})");
  // Only 10 by 10, so that the corner tested below is left to the two camera canvases.
  BuildCanvas(R"({"name": "Overlay", "size": [10, 10], "components": {"Image": {}}})");
  EXPECT_EQ(NameAt(kMiddle), "Overlay");
  EXPECT_EQ(NameAt({10, 10}), "Popup");
}

TEST_F(CanvasTest, FindsAnUncoveredPointOfAButtonOrNone) {
  Node& canvas = BuildCanvas(R"(
      {"size": [200, 100], "components": {"Image": {}, "Button": {}}},
      {"size": [200, 100], "position": [-30, 0], "components": {"Image": {}}})");
  // The button reaches from -100 to 100 and its cover from -130 to 70, which leaves only the strip
  // on the right.
  EXPECT_GT(FindClickPoint(canvas.Child(0)).value().x, kMiddle.x + 70);
  canvas.Child(1).SetAnchoredPosition({0, 0});
  EXPECT_FALSE(FindClickPoint(canvas.Child(0)));
  // The cover is out of the way now, but the button's left edge, at 800, is beyond the screen's,
  // at 667.
  canvas.Child(0).SetAnchoredPosition({900, 0});
  EXPECT_FALSE(FindClickPoint(canvas.Child(0)));
}

TEST_F(CanvasTest, TellsWhetherAGraphicCanBeSeen) {
  // The text sits 80 to the right of its parent. A mask 20 wide ends at 10 and hides it, while one
  // 200 wide reaches 100 and shows some of it.
  const std::pair<const char*, bool> parents[] = {
      {R"("components": {})", true},
      {R"("active": false)", false},
      {R"("scale": 0)", false},
      {R"("position": [900, 0])", false},
      {R"("components": {"CanvasGroup": {"alpha": 0}})", false},
      {R"("components": {"Tint": {"color": "#ffffff00"}})", false},
      {R"("components": {"Canvas": {"enabled": false}})", false},
      {R"("components": {"Mask": {}}, "size": [20, 20])", false},
      {R"("components": {"Mask": {}}, "size": [200, 20])", true},
  };
  for (const auto& [parent, visible] : parents) {
    Node& canvas = BuildCanvas("{" + std::string(parent) + R"(, "children": [
        {"position": [80, 0], "components": {"Text": {"text": "WIN"}}}]})");
    // Inactive nodes are included because the search would otherwise find nothing under the
    // inactive parent, and its result is dereferenced.
    EXPECT_EQ(IsVisible(*canvas.GetInChildren<Graphic>(Inactive::Include)), visible) << parent;
  }
}

// The rectangle works the camera out once for its corners, and must land where each corner does.
TEST_F(CanvasTest, ARectangleOnScreenIsBoundedByItsCornersAsPoints) {
  Build(R"({"position": [3, 1, -10], "rotation": [10, 20, 5],
            "components": {"Camera": {"orthographic": false}}})");
  Node& canvas = Build(R"({"components": {"Canvas": {}, "CanvasScaler": {}}, "children": [
      {"size": [100, 40], "position": [120, -30], "rotation": [0, 30, 15]}]})");
  const Node& turned = canvas.Child(0);
  const Projection projection = Projection::Of(turned);
  // Without a camera the test would not cover the perspective it is meant for.
  ASSERT_NE(projection.camera, nullptr);

  const Rect local = turned.LocalRect();
  // Both ends start at a real corner, so the bounds can't take in a point that isn't part of the
  // rectangle.
  Rect corners{projection.ToScreen(turned, local.min), projection.ToScreen(turned, local.min)};
  for (const Vec2 corner :
       {Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y), local.max}) {
    const Vec2 point = projection.ToScreen(turned, corner);
    corners = {glm::min(corners.min, point), glm::max(corners.max, point)};
  }
  const Rect onScreen = projection.ToScreen(turned, local);
  // Compared exactly: both ways have to do the same arithmetic, not just come close.
  EXPECT_EQ(onScreen.min, corners.min);
  EXPECT_EQ(onScreen.max, corners.max);
  EXPECT_GT(onScreen.Width(), 0);
  EXPECT_GT(onScreen.Height(), 0);
}

TEST_F(CanvasTest, ACurveMovesThePointerTargetsWithThePicture) {
  Node& canvas = Build(R"({
      "components": {"Canvas": {"mode": "Overlay"}, "CurvedCanvas": {"amount": 0.4}},
      "children": [{"name": "Tile", "position": [333.5, 200], "size": [10, 10],
                    "components": {"Image": {}}}]})");
  // Half way to the side, a quarter of the amount applies.
  const Vec2 bent = kMiddle + Vec2(333.5f, 220);
  // The tile is at 200 and the amount there is 0.4 / 4 = 0.1, so it rises to 200 * 1.1 = 220.
  // Being 10 high, it leaves its old place empty for the pointer.
  ExpectNear(LocalToScreen(canvas.Child(0)), bent);
  EXPECT_EQ(NameAt(bent), "Tile");
  EXPECT_EQ(NameAt(kMiddle + Vec2(333.5f, 200)), "nothing");
}

TEST(ImageFill, ShowsTheGivenPartOfTheSquare) {
  using enum Image::Fill;
  for (const Image::Fill fill : {FromLeft, FromRight, FromBottom, FromTop, Clockwise}) {
    for (const float amount : {0.125f, 0.5f, 0.75f}) {
      const std::vector<Vec2> fan = FilledPart(fill, amount);
      float area = 0;
      // Adds up the triangles between the first point and each further edge. The whole square has
      // an area of 1, so the sum must equal the amount.
      for (size_t i = 2; i < fan.size(); ++i) {
        const Vec2 a = fan[i - 1] - fan[0], b = fan[i] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
      }
      EXPECT_NEAR(area, amount, 1e-4f);
    }
  }
  // Both directions start at the top, so a quarter ends in the middle of the right or the left
  // side.
  ExpectNear(FilledPart(Clockwise, 0.25f).back(), {1, 0.5f});
  ExpectNear(FilledPart(CounterClockwise, 0.25f).back(), {0, 0.5f});
}

}  // namespace
}  // namespace lumora
