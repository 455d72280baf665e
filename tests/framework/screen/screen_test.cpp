/*
 * Resizes a simulated screen and checks what follows: camera and canvas sizes, the named shape of
 * the screen, and components that react to that shape. The detector has to be started before it
 * reports anything, and it looks at intervals, so the tests run on after a resize. Global size and
 * detector state are shared by the components of a run.
 */
#include "platform/scene/screen.h"

#include "framework/screen/device.h"
#include "framework/screen/pad_transform_changer.h"
#include "framework/screen/resolution.h"
#include "framework/screen/resolution_detecter.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using ScreenFitting = PlatformTest;
using enum ScreenResolution;

TEST_F(ScreenFitting, CamerasAndScalersFollowTheGlobalOrTheirOwnSize) {
  Resolution::Init(ResolutionMode::FIX_HEIGHT, 1334, 750);
  Screen::Resize(2000, 1000);
  Node& root = Build(R"({"components": {"Resolution": {}}, "children": [
    {"name": "Flat", "components": {"Camera": {}}},
    {"name": "Deep", "components": {"Camera": {"orthographic": false}}},
    {"name": "Hidden", "active": false, "components": {"CanvasScaler": {}}}]})");
  const Ref<Resolution> resolution = root.Get<Resolution>();
  const Ref<Camera> flat = root.Find("Flat")->Get<Camera>();
  resolution->SetSize({100, 100});
  // Fixed height gives 750 / 2 / 100 = 3.75, so the component's own 100 by 100 is not used while
  // it follows the global size.
  EXPECT_FLOAT_EQ(flat->orthographicSize, 3.75f);
  // The perspective camera moves back until it sees the same height: 3.75 / tan(30 degrees) =
  // 6.495.
  EXPECT_NEAR(root.Find("Deep")->LocalPosition().z, -6.495f, 1e-3f);

  resolution->resolutionMode = ResolutionMode::FIX_WIDTH;
  resolution->ForceUpdate();
  // Fixed width divides by the screen's 2:1 shape: 1334 / 2 / 100 / 2 = 3.335.
  EXPECT_FLOAT_EQ(flat->orthographicSize, 3.335f);
  resolution->ReverseSize();
  // The scaler's node is inactive, yet it is updated along with the others.
  const Ref<CanvasScaler> scaler = root.Find("Hidden")->Get<CanvasScaler>();
  EXPECT_EQ(scaler->ReferenceSize(), Vec2(750, 1334));
  EXPECT_EQ(scaler->Match(), 0);
}

TEST_F(ScreenFitting, TheFirstComponentSetsAnUnsetGlobalSize) {
  // Relies on no global size having been set in this test. The first component's size becomes the
  // global one with its fractions cut off, and the second's 5 by 5 gives way to it.
  Build(R"({"components": {"Resolution": {"size": [1920.9, 1080.5]}}})");
  const Node& second = Build(R"({"components": {"Resolution": {"size": [5, 5]}}})");
  EXPECT_EQ(second.Get<Resolution>()->GetSize(), Vec2(1920, 1080));
}

TEST_F(ScreenFitting, EachNewSizeIsClassifiedAndToldOnce) {
  ResolutionDetecter& detecter = ResolutionDetecter::Instance();
  detecter.StartDetect(0);
  std::vector<ScreenResolution> told;
  detecter.AddListener({this, [&](ScreenResolution now, float) { told.push_back(now); }}, false);

  // The tablet flag does not follow from the named shape alone: 1700 by 1000 (1.7) and 1920 by
  // 1080 (1.78) are both 16:9, but the first counts as a tablet. An upright 750 by 1334 falls
  // below the squarest shape and is classed as 5:4.
  const std::tuple<int, int, ScreenResolution, bool> cases[] = {
      {1920, 1080, RESOLUTION_16_9, false},    {2048, 1536, RESOLUTION_4_3, true},
      {1280, 1024, RESOLUTION_5_4, true},      {1334, 944, RESOLUTION_LM1CANVAS, true},
      {2160, 1440, RESOLUTION_3_2, true},      {1600, 1000, RESOLUTION_16_10, true},
      {2436, 1125, RESOLUTION_IPHONEX, false}, {750, 1334, RESOLUTION_5_4, true},
      {1700, 1000, RESOLUTION_16_9, true},
  };
  for (const auto& [width, height, expected, isPad] : cases) {
    Screen::Resize(width, height);
    RunFor(1);
    EXPECT_EQ(std::exchange(told, {}), std::vector{expected}) << width;
    EXPECT_EQ(Device::IsPad(), isPad) << width;
  }
}

TEST_F(ScreenFitting, ComponentsFollowTheScreensShape) {
  ResolutionDetecter::Instance().StartDetect(0.3f);
  Node& root = Build(R"({"scale": 2, "components": {
      "ResolutionActivator": {"_limitResolution": "RESOLUTION_16_9", "_condition": "Less",
                              "_activeObjects": ["Pad"], "_deActiveObjects": ["Phone"]},
      "ResolutionLocalScale": {"_conditions": [
        {"resolution": "RESOLUTION_4_3", "comparison": "EqualOrLess", "targetScale": 0.5}]}},
    "children": [{"name": "Pad"}, {"name": "Phone"}]})");
  for (const bool isPad : {false, true, false}) {
    Screen::Resize(isPad ? 1024 : 1366, 768);
    // Longer than the 0.3 second detection interval, so the new size has been noticed.
    RunFor(0.4);
    EXPECT_EQ(root.Find("Pad")->IsActiveSelf(), isPad);
    EXPECT_EQ(root.Find("Phone")->IsActiveSelf(), !isPad);
    // The target scale replaces the node's own 2 instead of multiplying it, and going back to a
    // phone shape has to restore the 2.
    EXPECT_EQ(root.LocalScale().x, isPad ? 0.5f : 2);
  }
}

TEST_F(ScreenFitting, PadChangesApplyOnTabletsOnlyAndAddUp) {
  const std::string json = R"({"components": {"PadTransformChanger":
    {"showOnlyPad": true, "usePosition": true, "offsetLocalPosition": [10, 0]}}})";
  const Node& onPhone = Build(json);
  EXPECT_FALSE(onPhone.IsActiveSelf());
  EXPECT_EQ(onPhone.LocalPosition().x, 0);

  Screen::Resize(1024, 768);
  const Node& onPad = Build(json);
  // Building has applied the offset of 10 once. A forced update adds it to the current position,
  // giving 20, so repeated calls move the node further.
  onPad.Get<PadTransformChanger>()->ForceUpdate();
  EXPECT_EQ(onPad.LocalPosition().x, 20);
}

}  // namespace
}  // namespace lumora
