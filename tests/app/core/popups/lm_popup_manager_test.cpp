#include "app/core/popups/lm_popup_manager.h"

#include <gmock/gmock.h>

#include "app/core/constants.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using AssetType = PopupAsset::AssetType;

class TabbedTestPopup final : public CustomPopup, public TakesArguments<FriendsArguments> {
 public:
  void SetArguments(const FriendsArguments& arguments) override { tab = arguments.defaultTab; }
  FriendsTab tab = FriendsTab::Myfriends;
};
LUMORA_COMPONENT(TabbedTestPopup);

class PopupManagerTest : public ClientTest {
 protected:
  void SetUp() override {
    LogIn();
    Popups().StopQueue();
    Popups().CloseAll();
    Settle();
    m_plain = MakeLibrary({{"Plain.json", R"({"extends": "kit/app/popup",
      "components": {"TabbedTestPopup": {"replaces": "CustomPopup"}}})"}})
                  .Template("Plain");
  }

  static LMPopupManager& Popups() { return *Root().Popup; }
  static PopupType Top() {
    const Ref<CustomPopup> top = Popups().TopPopup();
    return top ? PopupType{top->PopupType} : PopupType::None;
  }
  void Settle() { RunFor(0.6); }
  // Gives the record an empty popup in place of its feature's.
  void UsePlain(PopupAsset& asset) {
    asset.assetType = AssetType::Inspector;
    asset.templateObject = m_plain;
  }

  Ref<Node> m_plain;
};

TEST_F(PopupManagerTest, APopupOpensBehindTheSpinnerWithItsArgumentsAndIsReused) {
  UsePlain(Popups().friends);
  Ref<CustomPopup> closed;
  const auto opening = Popups().OpenFriends(
      FriendsTab::Gift, {this, [&](const Ref<CustomPopup>& popup) { closed = popup; }});
  EXPECT_EQ(Top(), PopupType::Loading);
  Settle();
  const auto popup = Popups().GetPopup<TabbedTestPopup>(PopupType::Friends);
  EXPECT_EQ(popup->tab, FriendsTab::Gift);

  EXPECT_FALSE(Await(Popups().OpenFriends(FriendsTab::Request))->keepWaiting());
  EXPECT_EQ(Popups().Count(), 1);
  EXPECT_TRUE(opening->keepWaiting());
  popup->Close();
  EXPECT_EQ(closed, popup);
  EXPECT_FALSE(opening->keepWaiting());

  Settle();
  EXPECT_EQ(Await(Popups().OpenFriends(FriendsTab::Request))->Popup, popup);
  EXPECT_EQ(popup->tab, FriendsTab::Request);
}

TEST_F(PopupManagerTest, ATapOnTheBackdropClosesTheInboxButNotTheShop) {
  UsePlain(Popups().shop);
  UsePlain(Popups().inbox);
  Await(Popups().OpenShop());
  Await(Popups().OpenInbox());
  for (int taps = 0; taps < 2; ++taps) {
    Settle();
    ClickAt({20, 375});
    EXPECT_EQ(Top(), PopupType::Shop);
  }
}

TEST_F(PopupManagerTest, APopupThatCannotBeLoadedCallsBackWithNone) {
  const std::pair<PopupAsset, const char*> cases[] = {
      {{.assetBundleName = "absent"}, "absent"},
      {{.assetBundleName = "popup_builtin"}, "Popup object'Gone' (LuckyBox) Not Loaded."},
      {{.assetType = AssetType::Resource, .resourcePath = "Gone"},
       "Popup asset'Gone' (LuckyBox) Not Loaded."},
      {{.assetType = AssetType::Resource, .resourcePath = "kit/ui/label"},
       "Prefab 'Gone' Can't Found."},
      {{.assetType = AssetType::Inspector}, "Prefab 'Gone' Can't Found."},
  };
  for (auto [asset, message] : cases) {
    SCOPED_TRACE(message);
    asset.popupType = PopupType::LuckyBox;
    asset.assetName = "Gone";
    std::string firstError;
    int calls = 0;
    const auto wait = std::make_shared<WaitForPopup>();
    wait->OnComplete({this, [&] { firstError = wait->ErrorMessage(); }});
    Popups().OpenPopupAsync(
        wait, asset, {this, [&](const Ref<CustomPopup>& popup) { calls += popup ? 10 : 1; }});
    Settle();
    EXPECT_THAT(firstError, testing::HasSubstr(message));
    EXPECT_EQ(wait->ErrorMessage(), "Popup is null");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Popups().IsAnyOpened());
  }
}

TEST_F(PopupManagerTest, AConfirmationCallsBackOnlyForYes) {
  int yeses = 0;
  const PopupCallback onYes{this, [&] { ++yeses; }};
  const PopupAsset alert = Popups().alert;
  Popups().alert.templateObject = nullptr;
  if (const auto made = Popups().GetPopup(PopupType::Alert)) made->GetNode().Destroy();
  Step();
  const auto failed = Popups().OpenSystemConfirm(Constants::Popups::CONNECT_FB, onYes);
  Settle();
  EXPECT_TRUE(failed->IsError());

  Popups().alert = alert;
  for (const char* button : {"Cancel", "Connect"}) {
    EXPECT_EQ(yeses, 0);
    Popups().OpenSystemConfirm(Constants::Popups::CONNECT_FB, onYes);
    ClickText(button);
    Settle();
  }
  EXPECT_EQ(yeses, 1);
}

TEST_F(PopupManagerTest, AnAlertReplacesANoticeWhileTimeStandsStill) {
  Popups().OpenSystemNoti("Back soon", 1000);
  Settle();
  Clock::SetTimeScale(0);
  const Signal reconnect;
  Popups().OpenSystemAlert(Constants::Popups::NETWORK_ERROR, reconnect);
  ClickText("RECONNECT");
  EXPECT_TRUE(reconnect.IsSet());
}

TEST_F(PopupManagerTest, TheQueueShowsThisScenesEntriesInTurnAlsoThoseAddedMeanwhile) {
  UsePlain(Popups().freeGift);
  UsePlain(Popups().shop);
  std::vector<PopupInfo> list = {{"coinshop", "Slot"},
                                 {"freegift", "LOBBY", JsonObject{{"inboxID", 5}}},
                                 {"unheard-of"},
                                 {"coinshop"}};
  const Signal finished;
  Popups().StartQueue(list, finished);
  Settle();
  ASSERT_EQ(Top(), PopupType::FreeGift);
  EXPECT_EQ(Popups().TopPopup()->Info->data["inboxID"].AsInt(), 5);

  Popups().RemovePopupInQueue("coinshop");
  list.push_back({"alert", "", JsonObject{{"title", "NEWS"}, {"content", "Hello there"}}});
  Popups().ClosePopup();
  RunFor(0.35);
  EXPECT_EQ(Top(), PopupType::None);
  ASSERT_TRUE(WaitForText("Hello there", 1));
  EXPECT_FALSE(finished.IsSet());

  ClickText("OK");
  Settle();
  EXPECT_TRUE(finished.IsSet());
  EXPECT_FALSE(Popups().IsQueueRunning);
}

TEST_F(PopupManagerTest, AStoppedQueueLeavesItsPopupOpenAndTheRestForTheNextStart) {
  UsePlain(Popups().shop);
  UsePlain(Popups().inbox);
  std::vector<PopupInfo> list = {{"coinshop"}, {"inbox"}};
  Popups().StartQueue(list);
  Settle();
  Popups().StopQueue();
  EXPECT_EQ(Top(), PopupType::Shop);
  Popups().ClosePopup();
  Settle();
  EXPECT_EQ(Top(), PopupType::None);

  Popups().StartQueue(list);
  Settle();
  EXPECT_EQ(Top(), PopupType::Inbox);
  Popups().StopQueue();
}

TEST_F(PopupManagerTest, ACounterIsRaisedOverItsOriginOnlyWhileAPopupIsOpen) {
  Node& origin = Node::Create("Counter");
  origin.SetWorldPosition({-3.5f, 3.3f, 0});
  origin.SetSize({320, 54});
  Node& raised = *Popups().GetNode().Find("Canvas/RaisedCoins");
  Popups().HighlightAndHideCoin(origin, 1'000'000, 1);
  Popups().HighlightCoin();
  EXPECT_FALSE(raised.IsActiveInScene());

  Popups().OpenSystemAlert("You have won!");
  Settle();
  Popups().HighlightAndHideCoin(origin, 2'500'000, 1);
  RunFor(1.2);
  EXPECT_TRUE(FindText("2,500,000"));
  EXPECT_NEAR(raised.WorldPosition().x, -3.5f, 0.001f);
  EXPECT_EQ(raised.Size(), origin.Size());
  Shot("raised_counters");

  RunFor(0.5);
  EXPECT_TRUE(raised.IsActiveInScene());
  RunFor(0.2);
  EXPECT_FALSE(raised.IsActiveInScene());
}

}  // namespace
}  // namespace lumora
