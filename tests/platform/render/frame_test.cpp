#include "platform/render/frame.h"

#include <cstring>
#include <thread>

#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_list.h"
#include "platform/render/raster/fonts.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite.h"
#include "platform/render/world_text.h"
#include "platform/scene/screen.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

// The screen is 400 x 200 pixels and shows 4 x 2 units about the origin.
class FrameTest : public PlatformTest {
 protected:
  FrameTest() {
    Screen::Resize(400, 200);
    m_camera = Build(R"({"position": [0, 0, -10], "components": {
        "Camera": {"orthographicSize": 1, "layers": ["Default"]}}})")
                   .Get<Camera>();
  }

  void Show(const std::string& children) {
    Build(R"({"children": [)" + children + "]}");
    m_shot = TakeScreenshot();
  }

  // The colour at a world point, each channel as one digit from 0 to 2: "200" is red.
  std::string At(float x, float y = 0) {
    const Pixel pixel = m_shot.At(static_cast<int>(200 + x * 100), static_cast<int>(100 - y * 100));
    std::string digits;
    for (const int channel : {pixel.r, pixel.g, pixel.b}) digits += '0' + (channel + 64) / 128;
    return digits;
  }

  // A square node of one unit with a sprite.
  static std::string Square(const std::string& picture, const std::string& position,
                            const std::string& fields = "") {
    return R"({"size": 1, "position": [)" + position +
           R"(], "components": {"Sprite": {"picture": ")" + picture + '"' + fields + "}}}";
  }

  Ref<Camera> m_camera;
  Bitmap m_shot;
};

TEST_F(FrameTest, SortsByLayerOrderDistanceAndTree) {
  Show(Square("#f00", "-1.5, 0", R"(, "sortingLayer": "Reel")") + "," +
       Square("#00f", "-1.5, 0, -1", R"(, "sortingOrder": 9)") + "," +
       Square("#f00", "-0.5, 0, 1", R"(, "sortingOrder": 1)") + "," + Square("#00f", "-0.5, 0") +
       "," + Square("#f00", "0.5, 0, -1") + "," + Square("#00f", "0.5, 0") + "," +
       Square("#00f", "1.5, 0") + "," + Square("#f00", "1.5, 0"));
  for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) EXPECT_EQ(At(x), "200") << x;
}

TEST_F(FrameTest, AGroupKeepsItsMembersTogether) {
  Show(Square("#f00", "0, 0", R"(, "sortingOrder": 1)") +
       R"(, {"components": {"SortingGroup": {}}, "children": [)" +
       Square("#00f", "0.5, 0", R"(, "sortingOrder": 9)") + "," + Square("#0f0", "1, 0") + "]}");
  EXPECT_EQ(At(0.25f), "200");
  EXPECT_EQ(At(0.75f), "002");
}

TEST_F(FrameTest, DeeperCamerasDrawTheirOwnLayersOnTop) {
  Show(R"({"components": {"Camera": {"orthographicSize": 2, "depth": 50, "layers": ["Popup"]}}},
          {"layer": "Popup", "children": [)" +
       Square("#f00", "0, 0") + R"(]},
          {"layer": "Reel", "children": [)" +
       Square("#0f0", "1, 0") + "]}," + Square("#00f", "0, 0", R"(, "sortingOrder": 9)"));
  EXPECT_EQ(At(0.2f), "200");
  EXPECT_EQ(At(0.4f), "002");
  EXPECT_EQ(At(1), "000");
}

TEST_F(FrameTest, MasksNestAndCanBeLeft) {
  Show(R"({"size": [4, 0.4], "components": {"Mask": {}}, "children": [
          {"size": [0.4, 2], "components": {"Mask": {}}, "children": [)" +
       Square("#f00", "0, 0") + "," + Square("#00f", "1, 0", R"(, "masked": false)") + "]}]}");
  EXPECT_EQ(At(0.1f, 0.1f), "200");
  EXPECT_EQ(At(0.3f, 0.1f), "000");
  EXPECT_EQ(At(0.1f, 0.3f), "000");
  EXPECT_EQ(At(1, 0.3f), "002");
}

TEST_F(FrameTest, TintsBlendsAndEffects) {
  Show(R"({"components": {"Tint": {"color": "#ff00ff80"}}, "children": [)" +
       Square("#fff", "-1.5, 0.5", R"(, "color": "#ff0")") + "]}," + Square("#f00", "-0.5, 0.5") +
       "," + Square("#00f", "-0.5, 0.5", R"(, "additive": true)") + "," +
       Square("#f00", "0.5, 0.5", R"(, "hue": 120)") + "," +
       Square("#0f0", "1.5, 0.5", R"(, "saturation": 0)") + "," +
       Square("#800000", "0.5, -0.5", R"(, "value": 2)") + "," +
       Square("#00f", "1.5, -0.5", R"(, "flash": 1)"));
  EXPECT_EQ(At(-1.5f, 0.5f), "100");
  EXPECT_EQ(At(-0.5f, 0.5f), "202");
  EXPECT_EQ(At(0.5f, 0.5f), "020");
  EXPECT_EQ(At(1.5f, 0.5f), "111");
  EXPECT_EQ(At(0.5f, -0.5f), "200");
  EXPECT_EQ(At(1.5f, -0.5f), "222");
}

TEST_F(FrameTest, APanelKeepsItsBorderAtAnySize) {
  Show(R"({"size": [3.6, 0.8], "components": {"Sprite": {"picture":
          {"panel": "#f00", "size": 40, "radius": 10, "border": [5, "#00f"]}}}})");
  EXPECT_EQ(At(1.805f), "000");
  EXPECT_EQ(At(1.755f), "002");
  EXPECT_EQ(At(1.745f), "200");
  EXPECT_EQ(At(0, 0.355f), "002");
  EXPECT_EQ(At(0, 0.345f), "200");
}

TEST_F(FrameTest, AClosedLineHasSquareCornersAndNoInside) {
  Show(R"({"components": {"LineRenderer": {"loop": true, "startWidth": 0.2, "endWidth": 0.2,
          "points": [[-0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0.5, -0.5], [-0.5, -0.5]]}}})");
  EXPECT_EQ(At(-0.57f, 0.57f), "222");
  EXPECT_EQ(At(-0.5f, 0), "222");
  EXPECT_EQ(At(-0.37f, 0), "000");
}

TEST_F(FrameTest, TextIsCentredOnItsCapitalsWithinItsOutline) {
  Show(R"({"components": {"WorldText": {"text": "I", "fontSize": 100, "color": "#f00",
          "outline": [10, "#00f"]}}})");
  for (const float side : {-1.0f, 1.0f}) {
    EXPECT_EQ(At(0, side * 0.31f), "200");
    EXPECT_EQ(At(0, side * 0.39f), "002");
    EXPECT_EQ(At(0, side * 0.48f), "000");
    EXPECT_EQ(At(side * 0.13f), "002");
  }
}

TEST_F(FrameTest, PerspectiveAgreesWithWhatIsDrawn) {
  m_camera->orthographic = false;
  m_camera->fieldOfView = 90;
  Show(Square("#f00", "2, 1, -8") + "," + Square("#00f", "0, 0, -11"));
  EXPECT_EQ(At(1, 0.5f), "200");
  EXPECT_EQ(At(0), "000") << "what is behind the camera";

  const Vec3 screen = m_camera->WorldToScreen({2, 1, -8});
  const Vec3 world = m_camera->ScreenToWorld({300, 150, 2});
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(screen[i], Vec3(300, 150, 2)[i], 1e-3f);
    EXPECT_NEAR(world[i], Vec3(2, 1, -8)[i], 1e-3f);
  }
}

TEST_F(FrameTest, BatchesAndRasterisesOnlyWhatIsNewAndVisible) {
  Build(R"({"children": [{"repeat": 20, "position": ["${i / 20}", 0], "components": {
      "Sprite": {"picture": "🍒"}, "WorldText": {"text": "7"}}},)" +
        Square("🔔", "9, 0") + "]}");
  Atlas atlas(Service<Fonts>());
  DrawList list(atlas);
  BuildFrame(list);
  EXPECT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(atlas.TakeChanges().uploads.size(), 2u);
  BuildFrame(list);
  EXPECT_TRUE(atlas.TakeChanges().uploads.empty());
}

// Only what hides all below it, over enough of the screen to be worth it, is drawn without
// blending: a square over the whole screen, and one whose opaque half shows while the other lies
// off screen.
TEST_F(FrameTest, DrawsWithoutBlendingOnlyWhatHidesAllBelowIt) {
  const auto square = [](const std::string& picture, float x, float size) {
    return R"({"size": )" + std::to_string(size) + R"(, "position": [)" + std::to_string(x) +
           R"(, 0], "components": {"Sprite": {"picture": ")" + picture + R"("}}})";
  };
  Show(square("#00f", 0, 4) + "," + square("#f008", -1, 1) + "," + square("#0f0", -1.75f, 0.5f) +
       "," + square("#0f0", 3, 4) + "," + square("🍒", 0, 1));
  Atlas atlas(Service<Fonts>());
  DrawList list(atlas);
  BuildFrame(list);
  std::vector<bool> opaque;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.indexCount > 0) opaque.push_back(batch.opaque);
  }
  EXPECT_EQ(opaque, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(At(0.75f), "002");
  EXPECT_EQ(At(-1.2f), "101");
  EXPECT_EQ(At(-1.75f), "020");
  EXPECT_EQ(At(1.5f), "020");
}

// A picture whose raster holds a margin, for the glow of one of its layers, still hides all below
// it where it fills the screen: each pixel samples it at its middle, a texel from that margin.
TEST_F(FrameTest, APictureWithAMarginThatFillsTheScreenIsDrawnWithoutBlending) {
  Show(R"({"size": [4, 2], "components": {"Sprite": {"picture": {"size": [400, 200], "layers": [
      {"panel": "#00f"}, {"panel": "#f00", "size": [400, 20], "glow": [10, "#ff0"]}]}}}})");
  Atlas atlas(Service<Fonts>());
  DrawList list(atlas);
  BuildFrame(list);
  std::vector<bool> opaque;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.indexCount > 0) opaque.push_back(batch.opaque);
  }
  EXPECT_EQ(opaque, (std::vector<bool>{true}));
  EXPECT_EQ(m_shot.At(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(m_shot.At(399, 199), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(At(0), "200");
}

// Squares of one unit fill 100 x 100 pixels. What an opaque square drawn later hides is not
// filled, whole or in part; what a translucent one lies over is, and the screen shows the same.
TEST_F(FrameTest, WhatOpaqueQuadsHideIsNotFilled) {
  const struct {
    const char* name;
    std::string scene;
    double filled;
    std::vector<std::pair<float, const char*>> colors;
  } cases[] = {
      {"under an opaque square",
       Square("#00f", "0, 0") + "," + Square("#f00", "0, 0"),
       10'000,
       {{0, "200"}}},
      {"under a translucent square",
       Square("#00f", "0, 0") + "," + Square("#f008", "0, 0"),
       20'000,
       {{0, "101"}}},
      {"half under an opaque square",
       R"({"size": [2, 1], "position": [0.5, 0], "components": {"Sprite": {"picture": "#00f"}}},)" +
           Square("#f00", "0, 0"),
       20'000,
       {{0, "200"}, {1, "002"}}},
      {"in front of an opaque square",
       Square("#f00", "0, 0") + "," + Square("#00f", "0, 0", R"(, "sortingOrder": -1)"),
       10'000,
       {{0, "200"}}},
      {"beside an opaque square",
       Square("#00f", "1.5, 0") + "," + Square("#f00", "0, 0"),
       20'000,
       {{0, "200"}, {1.5, "002"}}},
      {"one of two in a batch under an opaque square",
       Square("#00f", "0, 0") + "," + Square("#0f0", "1.5, 0") + "," + Square("#f00", "0, 0"),
       20'000,
       {{0, "200"}, {1.5, "020"}}},
      {"under a square that lies askew",
       Square("#00f", "0, 0") + R"(, {"size": 1, "rotation": [0, 0, 10], "components":
           {"Sprite": {"picture": "#f00"}}})",
       20'000,
       {{0, "200"}}},
  };
  for (const auto& [name, scene, filled, colors] : cases) {
    SCOPED_TRACE(name);
    Node& shown = Build(R"({"children": [)" + scene + "]}");
    m_shot = TakeScreenshot();
    Atlas atlas(Service<Fonts>());
    DrawList list(atlas);
    BuildFrame(list);
    EXPECT_NEAR(list.FilledPixels(), filled, 1);
    for (const auto& [x, color] : colors) EXPECT_EQ(At(x), color) << x;
    shown.Destroy();
    Step();
  }
}

// A batch drawn only in the pieces that an opaque quad in front of it leaves sends each piece only
// the triangles that meet it, and the picture stays as it was: four squares of one batch, two on
// either side of the quad.
TEST_F(FrameTest, EachPieceOfABatchIsSentOnlyTheTrianglesThatMeetIt) {
  std::string scene;
  for (const char* x : {"-1.75", "-1.25", "1.25", "1.75"}) {
    scene += std::string(R"({"size": 0.5, "position": [)") + x +
             R"(, 0], "components": {"Sprite": {"picture": "🟦"}}},)";
  }
  Show(scene + R"({"size": [1, 2], "components": {"Sprite": {"picture": "#f00"}}})");
  Atlas atlas(Service<Fonts>());
  DrawList list(atlas);
  BuildFrame(list);
  size_t pieces = 0, triangles = 0;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.texture == DrawList::kNoTexture) continue;
    ++pieces;
    triangles += batch.indexCount / 3;
  }
  EXPECT_EQ(pieces, 2u);
  EXPECT_EQ(triangles, 8u) << "each square's two triangles, once";
  for (const float x : {-1.75f, -1.25f, 1.25f, 1.75f}) EXPECT_EQ(At(x), "012") << x;
  EXPECT_EQ(At(0), "200");
}

// `top` laid over `bottom` as blending lays it, both premultiplied, to the nearest byte.
Pixel Over(Pixel top, Pixel bottom) {
  const auto mix = [&](uint8_t over, uint8_t under) {
    return static_cast<uint8_t>(std::lround(over + under * (255 - top.a) / 255.0));
  };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

// A picture of one colour is drawn in that colour without sampling a texture, and the screen shows
// what sampling it would.
TEST_F(FrameTest, PlainColoursSampleNoTexture) {
  // Over the whole screen; a darkening and a shade over it, as premultiplied bytes.
  const auto layer = [](const std::string& color, int order, const std::string& fields = "") {
    return R"({"size": [5, 3], "components": {"Sprite": {"picture": ")" + color +
           R"(", "sortingOrder": )" + std::to_string(order) + fields + "}}}";
  };
  const std::string backdrop = layer("#0000ff", -3) + ",";
  constexpr Pixel kBlue{0, 0, 255, 255}, kDim{4, 1, 9, 192};
  constexpr double kScreen = 400 * 200;
  const struct {
    const char* name;
    std::string scene;
    double filled;
    Pixel middle;
  } cases[] = {
      {"one layer", backdrop + layer("#ff000080", -2), 2 * kScreen, Over({128, 0, 0, 128}, kBlue)},
      {"a layer added over another",
       backdrop + layer("#05010cc0", -2) + "," + layer("#0a0220dc", -1, R"(, "additive": true)"),
       3 * kScreen, Over({9, 2, 28, 0}, Over(kDim, kBlue))},
  };
  for (const auto& [name, scene, filled, middle] : cases) {
    SCOPED_TRACE(name);
    Node& shown = Build(R"({"children": [)" + scene + "]}");
    m_shot = TakeScreenshot();
    Atlas atlas(Service<Fonts>());
    DrawList list(atlas);
    BuildFrame(list);
    EXPECT_NEAR(list.FilledPixels(), filled, 1);
    for (const DrawList::Batch& batch : list.Batches())
      EXPECT_EQ(batch.texture, DrawList::kNoTexture);
    const Pixel pixel = m_shot.At(200, 100);
    for (const auto& [got, expected] : {std::pair(pixel.r, middle.r), std::pair(pixel.g, middle.g),
                                        std::pair(pixel.b, middle.b)}) {
      EXPECT_NEAR(got, expected, 1);
    }
    shown.Destroy();
    Step();
  }
}

// The middle of a panel whose colour varies only from the top down, evenly or in bands at the
// stops of its gradient, is drawn from its vertices' colours, and shows what sampling it would. The
// panel fills 360 x 160 pixels about the middle of the screen, over a square of 100 x 100 that its
// opaque middle hides, bands and all.
TEST_F(FrameTest, AnEvenMiddleIsDrawnFromItsVerticesColours) {
  const struct {
    const char* name;
    std::string fill;
    std::vector<const char*> stops;  // Down the panel; none where it varies across.
    // Drawn without a texture, at least: a line stays within half a step of the rows it passes,
    // so a gradient of whole steps is cut at some of its steps, in at most 16 bands.
    size_t bands;
  } cases[] = {
      {"two colours", R"(["#4f2596", "#4d2494"])", {"#4f2596", "#4d2494"}, 1},
      {"three colours",
       R"(["#808080", "#828282", "#808080"])",
       {"#808080", "#828282", "#808080"},
       2},
      {"across", R"({"across": ["#4f2596", "#1d0b42"]})", {}, 0},
      {"translucent", R"(["#4f259680", "#1d0b42"])", {}, 0},
  };
  for (const auto& [name, fill, stops, bands] : cases) {
    SCOPED_TRACE(name);
    const std::string panel = R"({"size": [3.6, 1.6], "components": {"Sprite": {"picture":
        {"panel": )" + fill + R"(, "radius": 10}}}})";
    Atlas atlas(Service<Fonts>());
    DrawList list(atlas);
    Node& alone = Build(R"({"children": [)" + panel + "]}");
    BuildFrame(list);
    const double filledAlone = list.FilledPixels();
    size_t quads = 0;
    bool opaque = true;
    for (const DrawList::Batch& batch : list.Batches()) {
      if (batch.texture != DrawList::kNoTexture || batch.indexCount == 0) continue;
      quads += batch.indexCount / 6;
      opaque = opaque && batch.opaque;
    }
    alone.Destroy();
    Step();
    Node& shown = Build(R"({"children": [)" + Square("#00f", "0, 0", R"(, "sortingOrder": -1)") +
                        "," + panel + "]}");
    m_shot = TakeScreenshot();
    BuildFrame(list);
    EXPECT_NEAR(list.FilledPixels(), filledAlone + (name == std::string("translucent") ? 1e4 : 0),
                1);
    EXPECT_GE(quads, bands);
    EXPECT_LE(quads, bands == 0 ? 0 : 16);
    EXPECT_TRUE(opaque) << "an opaque middle hides what lies below it";
    for (const int row : {40, 61, 99, 100, 138, 160}) {
      if (stops.empty()) break;
      Gradient gradient;
      for (const char* stop : stops) gradient.stops.push_back(*Color::Parse(stop));
      const Pixel expected = ToPixel(gradient.PremultipliedAt((row + 0.5f - 20) / 160));
      const Pixel got = m_shot.At(200, row);
      for (const auto& [g, e] : {std::pair(got.r, expected.r), std::pair(got.g, expected.g),
                                 std::pair(got.b, expected.b)}) {
        EXPECT_NEAR(g, e, 1) << "row " << row;
      }
    }
    shown.Destroy();
    Step();
  }
}

// A back that has drawn the same for a second is drawn once into a layer and copied from then on,
// while what lies in front of it moves; once it changes, it is drawn again.
TEST_F(FrameTest, ABackThatStaysTheSameIsKeptInALayer) {
  constexpr int kSteadyFrames = 60;
  const Node& scene = Build(
      R"({"children": [)" + Square("#00f", "0, 0", R"(, "sortingOrder": -2)") + "," +
      Square("#fff", "0, 0", R"(, "sortingOrder": -1, "color": "#ff000080")") +
      R"(, {"size": 0.5, "position": [-1.5, 0], "components": {"Sprite": {"picture": "#0f0"}}}]})");
  for (int i = 0; i < 2; ++i) scene.Child(i).SetLocalScale({4, 2, 1});
  Node& front = scene.Child(2);
  Display display(GlDevice::OpenOffscreen({400, 200}));
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::BeforeDrawing);
  // Draws frames with the front square moving from side to side; gives the triangles kept in each.
  const auto frames = [&](int count) {
    std::vector<size_t> kept;
    for (int i = 0; i < count; ++i) {
      front.SetLocalPosition({front.LocalPosition().x < 0 ? 1.5f : -1.5f, 0, 0});
      display.DrawScene();
      kept.push_back(display.Device().KeptTriangles());
    }
    m_shot = display.Device().ReadPixels();
    return kept;
  };
  // None for the first `waiting`, then the four triangles of the two squares at the back.
  const auto waited = [](int waiting, const std::vector<size_t>& kept) {
    std::vector<size_t> expected(kept.size(), 4);
    std::fill_n(expected.begin(), waiting, 0);
    return kept == expected;
  };

  // The first frame has none before it to be the same as.
  EXPECT_TRUE(waited(kSteadyFrames, frames(kSteadyFrames + 3)));
  EXPECT_EQ(At(front.LocalPosition().x), "020");
  EXPECT_EQ(At(-front.LocalPosition().x), "101");
  EXPECT_EQ(m_shot.pixels, TakeScreenshot().pixels) << "as a frame drawn whole";

  scene.Child(1).Get<Sprite>()->color = Color{0, 1, 0, 0.5f};
  EXPECT_EQ(frames(1), std::vector<size_t>{0});
  EXPECT_EQ(At(-front.LocalPosition().x), "011");
  // The frame that changed it begins no wait.
  EXPECT_TRUE(waited(kSteadyFrames - 1, frames(kSteadyFrames + 2)));
  EXPECT_EQ(At(front.LocalPosition().x), "020");
  EXPECT_EQ(At(-front.LocalPosition().x), "011");
  EXPECT_EQ(m_shot.pixels, TakeScreenshot().pixels);
}

// What lies apart from what moves is kept as well, also where it is drawn after it, and the frame
// comes out as one drawn whole.
TEST_F(FrameTest, WhatLiesApartFromWhatMovesIsKeptAfterIt) {
  const Node& scene = Build(
      R"({"children": [)" + Square("#00f", "0, 0", R"(, "sortingOrder": -2)") + "," +
      Square("#fff", "0, 0", R"(, "sortingOrder": -1, "color": "#ff000080")") +
      R"(, {"size": 0.5, "position": [-1.5, 0], "components": {"Sprite": {"picture": "#0f0"}}}, )" +
      Square("#f00", "0, 0.4", R"(, "sortingOrder": 1, "color": "#ffffffc0", "hue": 360)") + "]}");
  for (int i = 0; i < 2; ++i) scene.Child(i).SetLocalScale({4, 2, 1});
  Node& front = scene.Child(2);
  Display display(GlDevice::OpenOffscreen({400, 200}));
  display.GetAtlas().SetRasterizing(Atlas::Rasterizing::BeforeDrawing);
  for (int i = 0; i < 62; ++i) {
    front.SetLocalPosition({front.LocalPosition().x < 0 ? 1.5f : -1.5f, 0, 0});
    display.DrawScene();
  }
  // The two squares at the back and the red one in front, which its effect keeps in a batch of
  // its own.
  EXPECT_EQ(display.Device().KeptTriangles(), 6u);
  m_shot = display.Device().ReadPixels();
  EXPECT_EQ(At(front.LocalPosition().x), "020");
  EXPECT_EQ(m_shot.pixels, TakeScreenshot().pixels);
}

// Textures of 2048 x 2048 make up the budget of 8: a blank picture of 2500 x 2500 has one of its
// own, larger than a page.
class AtlasTest : public FrameTest {
 protected:
  // Draws blank pictures of these sizes in one frame; returns how many were rasterised.
  size_t Frame(const std::vector<Vec2>& sizes) {
    for (const Vec2 size : sizes) m_atlas.PictureRegion(Picture::Blank(), size, 1);
    m_changes = m_atlas.TakeChanges();
    m_atlas.Trim();
    return m_changes.uploads.size();
  }

  void IdleFrames() {
    for (int i = 0; i < 30; ++i) m_atlas.Trim();
  }

  // Sizes that differ, and are drawn at their own size.
  static std::vector<Vec2> Sizes(int count, Vec2 first) {
    std::vector<Vec2> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back(first + Vec2(i, 0));
    return sizes;
  }

  static constexpr int64_t kBudget = int64_t{8} * 2048 * 2048;

  Atlas m_atlas{Service<Fonts>()};
  Atlas::Changes m_changes;
};

TEST_F(AtlasTest, AScreenLargerThanTheBudgetRaisesIt) {
  const auto huge = {Vec2(2500, 2500), Vec2(2501, 2500), Vec2(2502, 2500),
                     Vec2(2503, 2500), Vec2(2504, 2500), Vec2(2505, 2500)};
  EXPECT_EQ(Frame(huge), 6u);
  EXPECT_EQ(Frame(huge), 0u) << "nothing rasterised again";
  EXPECT_FALSE(m_changes.dropTextures);
}

TEST_F(AtlasTest, OverBudgetTexturesLeftUnusedAreTakenAgain) {
  Frame({{2500, 2500}, {2501, 2500}, {2502, 2500}, {2503, 2500}});
  EXPECT_EQ(m_changes.newTextures.size(), 4u);
  for (int i = 0; i < 30; ++i) Frame({{2500, 2500}});
  EXPECT_EQ(Frame({{2504, 2500}, {2505, 2500}}), 2u);
  EXPECT_EQ(m_changes.newTextures.size(), 2u) << "within the budget until now";

  // Six textures hold more than the budget: of the three given up, the one given up first is
  // released until the rest fit.
  EXPECT_EQ(Frame({{2501, 2500}}), 1u) << "given up, so rasterised again";
  EXPECT_EQ(m_changes.releasedTextures, std::vector<int>{1});
  EXPECT_TRUE(m_changes.newTextures.empty()) << "in a texture given up";
  EXPECT_EQ(m_changes.uploads[0].texture, 2);
  EXPECT_LE(m_atlas.TexturePixels(), kBudget);
  EXPECT_EQ(Frame({{2500, 2500}, {2504, 2500}, {2505, 2500}}), 0u) << "kept, being in use";
  EXPECT_FALSE(m_changes.dropTextures);
}

// Screens that follow one another, each needing textures of other shapes than the last, never leave
// the atlas holding more than its budget, however many there are.
TEST_F(AtlasTest, ReleasesWhatIsGivenUpBeyondTheBudget) {
  std::vector<int> released;
  for (int screen = 0; screen < 4; ++screen) {
    // The textures given up are too narrow for the next screen's, or too short.
    const Vec2 first = screen % 2 == 0 ? Vec2(2500 + screen, 2500) : Vec2(1000, 2550 + screen);
    Frame(Sizes(screen % 2 == 0 ? 5 : 10, first));
    EXPECT_FALSE(m_changes.dropTextures);
    IdleFrames();
    const Atlas::Changes changes = m_atlas.TakeChanges();
    EXPECT_EQ(changes.releasedTextures.empty(), screen == 0) << "screen " << screen;
    released.insert(released.end(), changes.releasedTextures.begin(),
                    changes.releasedTextures.end());
    EXPECT_LE(m_atlas.TexturePixels(), kBudget) << "screen " << screen;
  }
  std::ranges::sort(released);
  EXPECT_EQ(std::ranges::adjacent_find(released), released.end()) << "each released once";
}

TEST_F(AtlasTest, StartsAfreshWhenAFrameAddsTwiceTheBudget) {
  Frame(Sizes(11, {2500, 2500}));
  EXPECT_EQ(m_changes.newTextures.size(), 11u);
  EXPECT_TRUE(m_atlas.TakeChanges().dropTextures);
}

// A display's atlas paints in the background; its frames draw what is ready meanwhile.
class BackgroundAtlasTest : public FrameTest {
 protected:
  // Frames go on while the painter works.
  void UntilPainted() {
    while (Atlas::IsAnyRasterizing()) std::this_thread::yield();
    m_atlas.Trim();
  }

  const AtlasRegion& Cherry(float scale) {
    return m_atlas.PictureRegion(Picture::Emoji("🍒"), {100, 100}, scale);
  }

  Atlas m_atlas{Service<Fonts>(), Atlas::Rasterizing::InBackground};
};

TEST_F(BackgroundAtlasTest, APictureIsDrawnAtTheNearestReadySizeUntilItsOwnIsPainted) {
  EXPECT_EQ(Cherry(1).pixels.x, 0) << "nothing is ready at first";
  EXPECT_EQ(Cherry(1).pixels.x, 0) << "asked for once";
  UntilPainted();
  const float atOne = Cherry(1).scale;
  EXPECT_GT(Cherry(1).pixels.x, 0);
  EXPECT_EQ(m_atlas.TakeChanges().uploads.size(), 1u);

  EXPECT_EQ(Cherry(2).scale, atOne) << "twice as large, it stands in";
  UntilPainted();
  EXPECT_GT(Cherry(2).scale, atOne);
}

TEST_F(BackgroundAtlasTest, PreparingAheadAlsoPaintsTheNextSizeUp) {
  Atlas::SetPreparingAhead(true);
  Cherry(1);
  Atlas::SetPreparingAhead(false);
  UntilPainted();
  EXPECT_EQ(m_atlas.TakeChanges().uploads.size(), 2u);
  EXPECT_GT(Cherry(1.25f).scale, Cherry(1).scale) << "ready when the symbol grows";
  EXPECT_TRUE(m_atlas.TakeChanges().uploads.empty());
}

// The stand-in kept for a picture being painted must not keep the loading screen from asking for
// the next size up.
TEST_F(BackgroundAtlasTest, APictureStoodInForIsStillPaintedAStepLargerWhenPreparingAhead) {
  EXPECT_EQ(Cherry(1).pixels.x, 0);
  EXPECT_EQ(Cherry(1).pixels.x, 0) << "still being painted";
  Atlas::SetPreparingAhead(true);
  Cherry(1);
  Atlas::SetPreparingAhead(false);
  UntilPainted();
  EXPECT_EQ(m_atlas.TakeChanges().uploads.size(), 2u) << "its own size and the next one up";
}

// A backdrop does not grow, and a step larger would cost several times the raster on show.
TEST_F(BackgroundAtlasTest, PreparingAheadPaintsNoLargePictureAStepLarger) {
  for (const auto& [size, rasters] : {std::pair{Vec2(300, 300), 2u}, {Vec2(1200, 1000), 1u}}) {
    Atlas::SetPreparingAhead(true);
    m_atlas.PictureRegion(Picture::White(), size, 1);
    Atlas::SetPreparingAhead(false);
    UntilPainted();
    EXPECT_EQ(m_atlas.TakeChanges().uploads.size(), rasters) << size.x;
  }
}

TEST_F(BackgroundAtlasTest, ALetterStandsInForItselfAtAnotherSize) {
  const auto seven = [&](float size) {
    return m_atlas.LetterRegion(U'7', FontWeight::Bold, size, 0);
  };
  EXPECT_EQ(seven(20).pixels.x, 0);
  UntilPainted();
  EXPECT_EQ(seven(20).scale, 20);
  EXPECT_EQ(seven(22).scale, 20);
  UntilPainted();
  EXPECT_EQ(seven(22).scale, 22);
}

// Letters copied from the frame before must come out as letters drawn afresh: once they are
// painted, while nothing changes, and once the text has moved or been tinted.
TEST_F(BackgroundAtlasTest, ATextDrawnAgainComesOutAsOneDrawnAfresh) {
  Node& text = Build(R"({"components": {"WorldText": {"text": "Ab7 x", "fontSize": 60,
      "outline": [4, "#00f"]}}})");
  DrawList kept(m_atlas);
  const auto expectAsAfresh = [&](const std::string& when) {
    BuildFrame(kept);
    DrawList afresh(m_atlas);
    BuildFrame(afresh);
    EXPECT_EQ(kept.Batches(), afresh.Batches()) << when;
    EXPECT_EQ(kept.Indices(), afresh.Indices()) << when;
    ASSERT_EQ(kept.Vertices().size(), afresh.Vertices().size()) << when;
    EXPECT_EQ(std::memcmp(kept.Vertices().data(), afresh.Vertices().data(),
                          kept.Vertices().size() * sizeof(DrawList::Vertex)),
              0)
        << when;
  };
  BuildFrame(kept);
  EXPECT_TRUE(kept.Vertices().empty()) << "nothing painted yet";
  UntilPainted();
  expectAsAfresh("painted");
  EXPECT_EQ(kept.Vertices().size(), 8u * 4) << "four letters, outline and body";
  expectAsAfresh("unchanged");
  text.SetLocalPosition({0.25f, 0.5f, 0});
  expectAsAfresh("moved");
  text.Get<WorldText>()->SetColor(Color{1, 0, 0, 0.5f});
  expectAsAfresh("tinted");
}

TEST_F(BackgroundAtlasTest, WaitingForRastersTakesInWhatIsBeingPainted) {
  Cherry(1);
  m_atlas.SetRasterizing(Atlas::Rasterizing::BeforeDrawing);
  EXPECT_FALSE(Atlas::IsAnyRasterizing());
  EXPECT_GT(Cherry(1).pixels.x, 0);
  EXPECT_GT(Cherry(4).pixels.x, 0) << "painted at once from now on";
  EXPECT_GT(Cherry(4).scale, Cherry(1).scale);
}

}  // namespace
}  // namespace lumora
