/*
 * Drives the lobby's top bar in a logged-in client, with the lobby hidden and a small scene built
 * around the bar's prefab. SetUp writes fixed figures into the shared User before it builds the
 * scene, then initialises the bar's modules by hand. The tests change that User or raise its
 * events, let frames pass, and read the outcome from node paths below LobbyTopUI::Current().
 */
#include <gmock/gmock.h>

#include "app/core/model/lm_model.h"
#include "app/net/user/user.h"
#include "lobby/top_bar/lobby_top_ui.h"
#include "lobby/widgets/lm_popup_button.h"
#include "platform/animation/animator.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "sandbox/features/inbox.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

class TopBarTest : public ClientTest {
 protected:
  void SetUp() override {
    LogIn();
    HideLobby();
    User::Me().Coin.Set(1000);
    User::Me().IsSyncing = false;
    User::Me().LevelInfo = {9, 1250, 62.5f, 10'000};
    Node& screen = Build(R"({"children": [
      {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {"layers": ["UI"], "clear": "Color"}}},
      {"name": "Canvas", "extends": "kit/ui/canvas", "children": [{"extends": "Prefabs/TopUI"}]}]})");
    // Inactive::Include also reaches modules on nodes that start out hidden, which would otherwise
    // miss their Init.
    for (const auto& module : screen.GetAllInChildren<LobbyUIModule>(Inactive::Include)) {
      module->Init();
    }
    Step(2);
  }

  static Ref<Node> Part(const std::string& path) {
    return LobbyTopUI::Current()->GetNode().Find(path);
  }
  static std::string TextOf(const std::string& path) { return Part(path)->Get<Text>()->GetText(); }
  static bool IsShown(const std::string& path) { return Part(path)->IsActiveInScene(); }

  // Announces level 10 at 20 percent with a reward of 5000. The coins come from the inbox entry
  // with this ID, so an ID of 0 leaves the balance alone.
  static void LevelUp(int inboxID) {
    LevelInfo info(10, 10'100, 20, 20'000);
    info.isLevelUp = true;
    info.reward = 5000;
    info.inboxID = inboxID;
    User::Me().OnUpdateLevel.Raise(info);
  }
};

TEST_F(TopBarTest, ShowsTheButtonThatFitsTheLounge) {
  EXPECT_TRUE(IsShown("Bar/Profile"));
  Root().Model->HighRoller = true;
  // ButtonActivate picks the button by the model's flag, so it has to follow the change.
  LobbyTopUI::Current()->ButtonActivate();
  EXPECT_FALSE(IsShown("Bar/Profile"));
  EXPECT_FALSE(IsShown("Bar/Lobby"));
  EXPECT_TRUE(IsShown("Bar/ExitHigh"));
}

TEST_F(TopBarTest, CoinsCountExceptAtFirstAndInAResync) {
  const Animator& pop = *Part("Bar/Coins")->Get<Animator>();
  EXPECT_EQ(TextOf("Bar/Coins/Amount"), "1,000");
  // Going down from 1000 to 400 gives no pop, going up from 400 to 900 does. Both amounts stay
  // under 1000, so std::to_string matches the label without a thousands separator.
  for (const auto& [coins, pops] : {std::pair(400, false), {900, true}}) {
    User::Me().Coin.Set(coins);
    Step(2);
    EXPECT_NE(TextOf("Bar/Coins/Amount"), std::to_string(coins));
    EXPECT_EQ(pop.IsIn("Collect"), pops);
    RunFor(1);
    EXPECT_EQ(TextOf("Bar/Coins/Amount"), std::to_string(coins));
  }

  User::Me().DBBalance = 77'000;
  User::Me().SyncCoin();
  // No frame passes before this check, because a resync writes the amount at once instead of
  // counting towards it.
  EXPECT_EQ(TextOf("Bar/Coins/Amount"), "77,000");
  EXPECT_FALSE(User::Me().IsSyncing);
}

TEST_F(TopBarTest, TheLevelBarFillsUpAndStartsAgain) {
  EXPECT_EQ(TextOf("Bar/Level/Number"), "Lv. 9");
  Click(Part("Bar/Level"));
  // The percentage is the one LevelInfo carries, not the quotient of the two figures, which would
  // be 12.5.
  EXPECT_EQ(TextOf("Bar/Level/Details/Figures"), "1,250 / 10,000 (62.5%)");
  Click(Part("Bar/Level"));

  const Slider& bar = *Part("Bar/Level/Progress")->Get<Slider>();
  LevelUp(0);
  RunFor(0.35);
  EXPECT_GT(bar.Value(), 0.9f);
  RunFor(1.3);
  Shot("top-bar-level-up");
  EXPECT_FLOAT_EQ(bar.Value(), 0.2f);
  EXPECT_TRUE(IsShown("LevelUp/Panel"));
  RunFor(3);
  EXPECT_FALSE(IsShown("LevelUp/Panel"));
  EXPECT_EQ(User::Me().Coin.Get(), 1000u);
}

TEST_F(TopBarTest, ALevelsRewardArrivesAlsoWhileTheBarIsHidden) {
  int inboxID = 0;
  // Arrange fills inboxID, so it has to run before LevelUp, which takes the ID by value.
  m_server.Arrange(
      [&](sandbox::Call& call) { inboxID = PutInInbox(call, {.reward = {.coins = 5000}}); });
  LevelUp(inboxID);
  Part("Bar")->Parent()->SetActive(false);
  RunFor(6);
  EXPECT_EQ(User::Me().Coin.Get(), 6000u);
}

TEST_F(TopBarTest, ALevelsRewardArrivesAlsoWhenTheBarWasHiddenBeforeItsPanelEverOpened) {
  int inboxID = 0;
  m_server.Arrange(
      [&](sandbox::Call& call) { inboxID = PutInInbox(call, {.reward = {.coins = 5000}}); });
  Part("Bar")->Parent()->SetActive(false);
  LevelUp(inboxID);
  RunFor(6);
  EXPECT_EQ(User::Me().Coin.Get(), 6000u);
  EXPECT_FALSE(Part("LevelUp/Panel")->IsActiveSelf());
}

TEST_F(TopBarTest, ARefusedRewardIsReportedAndGivesNothing) {
  // No inbox entry was arranged under this ID, so the claim is refused and its message is closed
  // with ok.
  LevelUp(987'654);
  ClickText("ok");
  RunFor(4);
  EXPECT_FALSE(IsShown("LevelUp/Panel"));
  EXPECT_EQ(User::Me().Coin.Get(), 1000u);
}

TEST_F(TopBarTest, APopupButtonOpensItsKind) {
  // The type changes after Init, so the button has to read it at the click.
  Part("Bar/Profile")->Get<LMPopupButton>()->popupType = PopupType::Alert;
  Click(Part("Bar/Profile"));
  EXPECT_TRUE(WaitForText("TestMessasge", 2));
}

TEST_F(TopBarTest, ATapBesideTheMenuClosesIt) {
  Click(Part("Bar/MenuButton"));
  RunFor(0.5);
  Shot("top-bar-menu");
  EXPECT_TRUE(IsShown("Menu/Window/Panel/Settings"));
  EXPECT_FALSE(IsShown("Menu/Window/Panel/Paytable"));
  ClickAt({200, 200});
  RunFor(0.5);
  EXPECT_FALSE(IsShown("Menu/Window"));
}

}  // namespace
}  // namespace lumora
