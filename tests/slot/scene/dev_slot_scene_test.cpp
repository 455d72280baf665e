/*
 * Builds the slot scene with DevSlotScene in place of SlotScene, plays one spin, then opens a
 * result popup by sending the root a button message. The popup must show the 7654000 coins set on
 * DevSlotDebug, grouped by commas.
 */
#include "tests/slot/scene/slot_scene_test.h"

namespace lumora {
namespace {

using DevSlotSceneTest = SlotSceneTest;

TEST_F(DevSlotSceneTest, PlaysTheGameOfItsSettingsAndOpensItsPopupsOnDemand) {
  LogIn();
  Node& root = Build(R"({
    "extends": "scenes/Slot",
    "components": {
      "DevSlotScene": {"replaces": "SlotScene", "m_SlotKind": 4, "m_AssetBundleKind": 4},
      "DevSlotDebug": {"coins": 7654000}
    }})");
  Await(Scene().PrepareScene());
  Scene().StartScene();
  Scene().SceneLoadingComplete();
  Step(5);

  Spin();
  EXPECT_EQ(ShownCoins(), BookedCoins());
  root.Send("OnButtonClick_OpenFreespinsResultCoinsPopup");
  EXPECT_TRUE(WaitForText("7,654,000"));
}

}  // namespace
}  // namespace lumora
