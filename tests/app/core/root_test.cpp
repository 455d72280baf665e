/*
 * Exercises the root object and small helpers around it: its uniqueness, screen and input
 * settings, game availability, incoming links, volume switches, scene-dependent nodes and icon
 * text. The link test follows one path in order, since a link's request depends on whether it
 * arrives before the login, during play or while paused.
 */
#include "app/core/constants.h"
#include "app/core/model/slot_info.h"
#include "app/core/text/emoji_font_util.h"
#include "app/core/user/lm2_user.h"
#include "app/framework/settings/project_info.h"
#include "framework/sound/sound_manager.h"
#include "platform/input/input.h"
#include "platform/scene/screen.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

using RootTest = ClientTest;

TEST_F(RootTest, ASecondRootDestroysItself) {
  LogIn();
  const Lumora* first = &Root();
  const Ref<Node> second = Node::Create("Second");
  second->Add<Lumora>();
  Step(2);
  // The reference turns false once its node is destroyed, so the duplicate took its whole node
  // with it.
  EXPECT_FALSE(second);
  EXPECT_EQ(&Root(), first);
}

TEST_F(RootTest, KeepsTheScreenAwakeAndStartsADragAfterHalfACentimetre) {
  Screen::SetDpi(254);
  LogIn();
  EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
  // 254 dots per inch are 254 / 2.54 = 100 per centimetre, so half a centimetre is 50.
  EXPECT_EQ(Input::DragThreshold(), 50);
}

TEST_F(RootTest, AGameIsUsableWhenThisBuildHasItAndIsNewEnough) {
  ProjectInfo::Instance()->appVersion = "1.2.3";
  const struct {
    int id;
    const char* oldestVersion;
    bool canUse;
  } cases[] = {{4, "", true}, {4, "1.2.3", true}, {4, "1.10.0", false}, {999, "", false}};
  for (const auto& [id, oldestVersion, canUse] : cases) {
    SlotInfo game(id);
    game.AvaiableAppVersion = oldestVersion;
    Lumora::ValidateSlot(game);
    EXPECT_EQ(game.CanUse, canUse) << id << " " << oldestVersion;
  }
}

TEST_F(RootTest, LinksWaitForTheLoginAndThenGoOutByThemselves) {
  // The delay holds up the start, so the link arrives before the login request and travels inside
  // it instead of in a request of its own.
  m_network.Delay("version.php", 1);
  Launch();
  Root().AppsFlyerAppLinkCallback("lumora://open?early=1");
  ASSERT_TRUE(WaitForScene("Lobby"));
  EXPECT_EQ(m_network.Sent("login").at(0)["vars"], "lumora://open?early=1");
  EXPECT_EQ(m_network.Count("login/sharereward") + m_network.Count("login/activate"), 0);

  // An empty link must send nothing, or it would take index 0 in the check of the share reward
  // requests below.
  Root().OnFBAppLinkEvent("");
  Root().AppsFlyerAppLinkCallback("lumora://open?playing=1");
  m_runtime->SetPaused(true);
  Root().AppsFlyerAppLinkCallback("lumora://open?paused=1");
  m_runtime->SetPaused(false);
  EXPECT_EQ(m_network.Sent("login/sharereward").at(0)["vars"], "lumora://open?playing=1");
  EXPECT_EQ(m_network.Sent("login/activate").at(0)["vars"], "lumora://open?paused=1");

  RunFor(1);
  m_network.ForgetSent();
  m_server.RefuseNext("login/sharereward");
  Root().OnPushMsgReceived("lumora://push?shareID=1");
  RunFor(1);
  // The inbox is queried once although the share reward request was set up to be refused.
  EXPECT_EQ(m_network.Count("user/inbox"), 1);
}

TEST_F(RootTest, TheServersSwitchesSetTheVolumesButTheirEchoDoesNot) {
  LogIn();
  User::Me().UpdateUserSetting(JsonObject{{"action", "query"}, {"soundFX", false}});
  // The answer to a "modify" leaves the music at 1, while the "query" answer did turn the effects
  // off.
  User::Me().UpdateUserSetting(JsonObject{{"action", "modify"}, {"music", false}});
  EXPECT_EQ(SoundManager::Instance().FxVolume(), 0);
  EXPECT_EQ(SoundManager::Instance().BgmVolume(), 1);
}

TEST_F(RootTest, SceneHelpersAdaptATemplate) {
  LogIn();
  Node& root = Build(R"({"size": [1000, 500], "children": [
    {"name": "Gone", "components": {"DestroyOnScene": {"sceneName": "Lobby"}}},
    {"name": "Kept", "components": {"DestroyOnScene": {"sceneName": "Slot"}, "ActivatorOnScene":
      {"sceneName": "Lobby", "_activeObjects": ["On"], "_deActiveObjects": ["Off"]}}},
    {"name": "On", "active": false}, {"name": "Off"},
    {"name": "Dock", "components": {"LimitHResolutionStretch": {"_alignment": "Right",
      "_condition": "More", "_limitResolution": "RESOLUTION_16_10", "_limitSize": 300}}}]})");
  Step(2);
  EXPECT_FALSE(root.Find("Gone"));
  EXPECT_TRUE(root.Find("Kept") && root.Find("On")->IsActiveSelf());
  EXPECT_FALSE(root.Find("Off")->IsActiveSelf());
  EXPECT_EQ(root.Find("Dock")->Size(), Vec2(300, 500));
  EXPECT_FALSE(Constants::App::isPad());

  // 1500 / 1000 = 1.5 is below 16:10 = 1.6, so the "More" condition no longer holds and the dock
  // goes from its limit of 300 to the parent's full width of 1000.
  Screen::Resize(1500, 1000);
  RunFor(0.5);
  EXPECT_EQ(root.Find("Dock")->Size(), Vec2(1000, 500));
  EXPECT_TRUE(Constants::App::isPad());
}

TEST(EmojiFontUtilTest, PutsTheIconBeforeTheAmount) {
  EXPECT_EQ(EmojiFontUtil::GetCoins(1234567), "<sprite=0> 1,234,567");
  EXPECT_EQ(EmojiFontUtil::GetDailySpin("x3"), "<sprite=7> x3");
  EXPECT_EQ(EmojiFontUtil::GetSeparater(), " <sprite=3> ");
}

}  // namespace
}  // namespace lumora
