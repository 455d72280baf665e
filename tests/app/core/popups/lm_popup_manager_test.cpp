/*
 * Drives the popup manager inside a running, logged-in client and checks how popups open, close,
 * fail and follow one another in the queue. Opening is asynchronous: an opener returns a wait
 * object at once, and the tests let time run before they look at the popup on top. Tests that are
 * not about a feature's own popup swap a plain one into the manager's record. Others click real
 * buttons or pass a signal and check that it gets set. Every test starts with the queue stopped
 * and no popup open.
 */
#include "app/core/popups/lm_popup_manager.h"

#include <gmock/gmock.h>

#include <functional>
#include <tuple>

#include "app/core/constants.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/scene/type_name.h"
#include "platform/templates/binder.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using AssetType = PopupAsset::AssetType;

// Keeps the tab it was given, so a test can see whether arguments reached the popup. The template
// made in SetUp refers to this type by its name as a string, and the two have to match.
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
    // The queue is stopped before the popups are closed, as a running queue would open its next
    // entry once one closes. Settling afterwards lets the closing finish.
    Popups().StopQueue();
    Popups().CloseAll();
    Settle();
    m_plain = MakeLibrary({{"Plain.json", R"({"extends": "kit/app/popup",
      "components": {"TabbedTestPopup": {"replaces": "CustomPopup"}}})"}})
                  .Template("Plain");
  }

  static LMPopupManager& Popups() { return *Root().Popup; }
  // An empty stack is reported as None. The loading spinner counts as a popup here and shows up as
  // Loading.
  static PopupType Top() {
    const Ref<CustomPopup> top = Popups().TopPopup();
    return top ? PopupType{top->PopupType} : PopupType::None;
  }
  void Settle() { RunFor(0.6); }
  // Gives the record an empty popup in place of its feature's.
  void UsePlain(PopupAsset& asset) {
    // Both fields have to change together: an Inspector record is opened from its templateObject
    // and fails if that is null.
    asset.assetType = AssetType::Inspector;
    asset.templateObject = m_plain;
  }

  Ref<Node> m_plain;
};

TEST_F(PopupManagerTest, APopupOpensBehindTheSpinnerWithItsArgumentsAndIsReused) {
  UsePlain(Popups().friends);
  Ref<CustomPopup> closed;
  // This callback runs when the popup closes and not when it opens, so closed stays empty until
  // Close is called below.
  const auto opening = Popups().OpenFriends(
      FriendsTab::Gift, {this, [&](const Ref<CustomPopup>& popup) { closed = popup; }});
  EXPECT_EQ(Top(), PopupType::Loading);
  Settle();
  const auto popup = Popups().GetPopup<TabbedTestPopup>(PopupType::Friends);
  EXPECT_EQ(popup->tab, FriendsTab::Gift);

  // Opening friends again while it is open adds no second popup, and the new wait is over at once.
  // The first wait goes on until the popup is closed.
  EXPECT_FALSE(Await(Popups().OpenFriends(FriendsTab::Request))->keepWaiting());
  EXPECT_EQ(Popups().Count(), 1);
  EXPECT_TRUE(opening->keepWaiting());
  popup->Close();
  EXPECT_EQ(closed, popup);
  EXPECT_FALSE(opening->keepWaiting());

  Settle();
  // A closed popup is kept and reused: the same object comes back, now with the tab of the latest
  // call.
  EXPECT_EQ(Await(Popups().OpenFriends(FriendsTab::Request))->Popup, popup);
  EXPECT_EQ(popup->tab, FriendsTab::Request);
}

// Every opener finds its feature's popup where the manager's template says it is.
TEST_F(PopupManagerTest, EachOpenerOpensItsFeaturesPopup) {
  using Opening = LMPopupManager::Opening;
  // Each case pairs an opener with the type and the class its popup must have. Lambdas hide the
  // openers' differing parameters. Class names are compared letter by letter, so an entry has to
  // follow the spelling in the code.
  const std::tuple<std::function<Opening()>, PopupType, const char*> cases[] = {
      {[] { return Popups().OpenShop(); }, PopupType::Shop, "ShopPopup"},
      {[] { return Popups().OpenFirstPurchase(); }, PopupType::FirstPurchase, "FisrtPurchasePopup"},
      {[] { return Popups().OpenPaymentPendingPopup("", ""); }, PopupType::PurchaseAlert,
       "PurchaseAlertPopup"},
      {[] { return Popups().OpenVIP(); }, PopupType::VIP, "VIPPopup"},
      {[] { return Popups().OpenVIPCongrat(); }, PopupType::VIP_CONGRAT, "VIPPopupCongrat"},
      {[] { return Popups().OpenInbox(); }, PopupType::Inbox, "InboxPopup"},
      {[] { return Popups().OpenFriends(); }, PopupType::Friends, "FriendsPopup"},
      {[] { return Popups().OpenProfile(); }, PopupType::Profile, "ProfilePopup"},
      {[] { return Popups().OpenProfileModify(); }, PopupType::ProfileModify, "ProfileModifyPopup"},
      {[] { return Popups().OpenSettingPopup(); }, PopupType::Setting, "SettingPopup"},
      {[] { return Popups().OpenNeedHelp(); }, PopupType::NeedHelp, "NeedHelpPopup"},
      {[] { return Popups().OpenNeedHelpQuestion(); }, PopupType::NeedHelpQuestion,
       "NeedHelpQPopup"},
      {[] { return Popups().OpenReserveNewSlotPopup(); }, PopupType::ReserveNewSlot,
       "ReservePopup"},
      {[] { return Popups().OpenRateUs(); }, PopupType::RateUS, "RateUsPopup"},
      {[] { return Popups().OpenFBConnect(); }, PopupType::FBConnect, "FacebookConnectPopup"},
      {[] { return Popups().OpenNotice(); }, PopupType::Notice, "NoticePopup"},
      {[] { return Popups().OpenBroadcast(); }, PopupType::BROADCAST, "BroadcastPopup"},
      {[] { return Popups().OpenSlotFreeGiftPopup(); }, PopupType::SlotFreespinGift,
       "SlotFreespinGiftPopup"},
      {[] { return Popups().OpenSlotFreeResultPopup(Coins{1000}); },
       PopupType::SlotFreespinResultGift, "SlotFreespinResultPopup"},
      {[] { return Popups().OpenBonus(); }, PopupType::Bonus, "BonusPopup"},
      {[] { return Popups().OpenDailyBonus(); }, PopupType::DailyBonus, "DailyBonusPopup"},
      {[] { return Popups().OpenDailySpin(); }, PopupType::DailySpin, "DailySpinPopup"},
      {[] { return Popups().OpenLuckyBonus(); }, PopupType::LuckyBonus, "LuckyBonusPopup"},
      {[] { return Popups().OpenWelcomeGift(); }, PopupType::WelcomeGift, "WelcomeGiftPopup"},
      {[] { return Popups().OpenWelcomeBackBonus(); }, PopupType::WelcomeBackBonus,
       "WelcomeBackBonusPopup"},
      {[] { return Popups().OpenFreeGift(); }, PopupType::FreeGift, "FreeGiftPopup"},
      {[] { return Popups().OpenLuckyYou(); }, PopupType::LuckyYou, "LuckyYouPopup"},
      {[] { return Popups().OpenVault(); }, PopupType::Vault, "VaultPopup"},
      {[] { return Popups().OpenVIPWheel(); }, PopupType::MegaWheel, "MegaWheelPopup"},
      {[] { return Popups().OpenBingo(); }, PopupType::Bingo, "BingoPopup"},
      {[] { return Popups().OpenPuzzle(); }, PopupType::Puzzle, "PuzzlePopup"},
      {[] { return Popups().OpenPuzzleRemind(); }, PopupType::PuzzleRemind, "PuzzleRemindPopup"},
      {[] { return Popups().OpenChallenge(); }, PopupType::Challenge, "ChallengePopup"},
      {[] { return Popups().OpenStampCollection(); }, PopupType::StampCollection,
       "StampCollectionPopup"},
      {[] { return Popups().OpenStampReceive(); }, PopupType::StampReceive, "StampReceivePopup"},
      {[] { return Popups().OpenGemExchange(); }, PopupType::GemExchange, "GemExchangePopup"},
      {[] { return Popups().OpenLuckyBall(); }, PopupType::LuckyBall, "LuckyBallPopup"},
      {[] { return Popups().OpenLuckySpin(); }, PopupType::LuckySpin, "LuckySpinPopup"},
      {[] { return Popups().OpenLuckyBox(); }, PopupType::LuckyBox, "LuckyBoxPopup"},
      {[] { return Popups().OpenLuckyMachine(); }, PopupType::LuckyMachine, "LuckyMachinePopup"},
  };
  for (const auto& [open, type, className] : cases) {
    SCOPED_TRACE(className);
    const Opening opening = Await(open());
    EXPECT_FALSE(opening->IsError()) << opening->ErrorMessage();
    // The lines below dereference the popup, so a missing one ends the test here, while the
    // expectation before it only records the error.
    ASSERT_TRUE(opening->Popup);
    const CustomPopup& popup = *opening->Popup;
    EXPECT_EQ(PopupType{popup.PopupType}, type);
    // typeid on a reference to a polymorphic object yields the dynamic type, which is how the
    // feature's own class is seen through CustomPopup.
    EXPECT_EQ(TypeName(typeid(popup)), className);
    // Closing and settling between cases keeps one popup from being on screen when the next opener
    // runs.
    Popups().CloseAll();
    Settle();
  }
}

TEST_F(PopupManagerTest, ATapOnTheBackdropClosesTheInboxButNotTheShop) {
  UsePlain(Popups().shop);
  UsePlain(Popups().inbox);
  Await(Popups().OpenShop());
  Await(Popups().OpenInbox());
  // The first tap closes the inbox and uncovers the shop; the second falls on the shop's backdrop
  // and must leave it open. Both use the same plain template, so the difference does not come from
  // their layout.
  for (int taps = 0; taps < 2; ++taps) {
    Settle();
    ClickAt({20, 375});
    EXPECT_EQ(Top(), PopupType::Shop);
  }
}

TEST_F(PopupManagerTest, APopupThatCannotBeLoadedCallsBackWithNone) {
  // The cases fail at successive stages: a bundle that is absent, a bundle without the object, a
  // resource path that leads nowhere, a resource that is no popup, and an Inspector record without
  // a template.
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
    // The message is copied on completion because a later one replaces it: by the end, the wait
    // reports "Popup is null".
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
  // A popup made earlier would be reused and hide the missing template, so it is destroyed first.
  // The step after it gives the destruction time to take effect.
  if (const auto made = Popups().GetPopup(PopupType::Alert)) made->GetNode().Destroy();
  Step();
  const auto failed = Popups().OpenSystemConfirm(Constants::Popups::CONNECT_FB, onYes);
  Settle();
  EXPECT_TRUE(failed->IsError());

  Popups().alert = alert;
  // Cancel has to come first. The check at the top of each pass then covers the failed opening on
  // the first pass and the cancelled one on the second, before Connect raises the count to 1.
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
  // With the time scale at 0, anything that waits on scaled time stands still. The alert still has
  // to open over the notice and take a click.
  Clock::SetTimeScale(0);
  const Signal reconnect;
  Popups().OpenSystemAlert(Constants::Popups::NETWORK_ERROR, reconnect);
  ClickText("RECONNECT");
  EXPECT_TRUE(reconnect.IsSet());
}

TEST_F(PopupManagerTest, TheQueueShowsThisScenesEntriesInTurnAlsoThoseAddedMeanwhile) {
  UsePlain(Popups().freeGift);
  UsePlain(Popups().shop);
  // Only the second entry can open at first: the one before it belongs to another scene. The
  // unknown type is skipped, and an entry without a scene would be shown anywhere.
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
  // The queue reads the caller's own vector while it runs, so an entry added now is still shown.
  // The vector therefore has to outlive the queue.
  list.push_back({"alert", "", JsonObject{{"title", "NEWS"}, {"content", "Hello there"}}});
  Popups().ClosePopup();
  // The queue pauses between popups: at 0.35 nothing is open yet, and the alert appears only
  // afterwards.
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
  // With the queue stopped, closing the shop does not bring up the inbox.
  Popups().ClosePopup();
  Settle();
  EXPECT_EQ(Top(), PopupType::None);

  // The shop's entry left the list when it was shown, so the same list now begins with the inbox.
  Popups().StartQueue(list);
  Settle();
  EXPECT_EQ(Top(), PopupType::Inbox);
  // The queue refers to the local list, so it is stopped before that list goes out of scope.
  Popups().StopQueue();
}

TEST_F(PopupManagerTest, ACounterIsRaisedOverItsOriginOnlyWhileAPopupIsOpen) {
  Node& origin = Node::Create("Counter");
  origin.SetWorldPosition({-3.5f, 3.3f, 0});
  origin.SetSize({320, 54});
  Node& raised = *Popups().GetNode().Find("Canvas/RaisedCoins");
  // No popup is open yet, so neither call may raise the counter.
  Popups().HighlightAndHideCoin(origin, 1'000'000, 1);
  Popups().HighlightCoin();
  EXPECT_FALSE(raised.IsActiveInScene());

  Popups().OpenSystemAlert("You have won!");
  Settle();
  // The amount differs from the first call's, so the text found below can only come from this one.
  Popups().HighlightAndHideCoin(origin, 2'500'000, 1);
  RunFor(1.2);
  EXPECT_TRUE(FindText("2,500,000"));
  EXPECT_NEAR(raised.WorldPosition().x, -3.5f, 0.001f);
  EXPECT_EQ(raised.Size(), origin.Size());
  Shot("raised_counters");

  // The counter is still up after 1.7 in total and gone after 1.9, so the hiding time of 1 passed
  // above is not the whole time it stays visible.
  RunFor(0.5);
  EXPECT_TRUE(raised.IsActiveInScene());
  RunFor(0.2);
  EXPECT_FALSE(raised.IsActiveInScene());
}

}  // namespace
}  // namespace lumora
