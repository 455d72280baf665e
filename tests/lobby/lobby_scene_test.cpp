/*
 * Checks the lobby as a whole: the back key, music, changes of lounge, failed requests, badges,
 * the shop button and queued popups. The server's state and the network's answers are arranged
 * before the step that reads them, often before the launch itself. Most tests then enter through
 * EnterLobby, which clears popups away, and some go into game 4 and back, because the lobby does
 * part of its work only on a return.
 */
#include "app/core/model/slot_info.h"
#include "app/core/user/lm2_user.h"
#include "framework/sound/sound_manager.h"
#include "lobby/banners/lobby_lounge_banner_item.h"
#include "lobby/high/lobby_lounge_high.h"
#include "lobby/normal/lobby_lounge_normal.h"
#include "lobby/normal/lobby_lounge_normal_item.h"
#include "lobby/popups/notice_popup.h"
#include "lobby/top_bar/lobby_shop_ui.h"
#include "platform/scene/runtime.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/levels.h"
#include "tests/lobby/lobby_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using LobbySceneTest = LobbyTest;

TEST_F(LobbySceneTest, AHeldBackKeyAsksOnce) {
  EnterLobby();
  Service<InputFeed>().PressKey(Key::Escape);
  // The key stays down for many frames. If each of them asked, another question would be left open
  // after the single NO.
  RunFor(1);
  Service<InputFeed>().ReleaseKey(Key::Escape);
  ClickText("NO");
  RunFor(2);
  EXPECT_FALSE(Root().Popup->IsAnyOpened());
  EXPECT_FALSE(Runtime::Current().IsQuitRequested());

  Press(Key::Escape);
  ClickText("YES");
  RunFor(1);
  EXPECT_TRUE(Runtime::Current().IsQuitRequested());
}

TEST_F(LobbySceneTest, TheMusicWaitsForTheServersPopups) {
  // Arranged before the launch, so the notice is already queued when the player comes in.
  // EnterLobby is not used here because it would clear the popup that the music has to wait for.
  m_server.Arrange([](sandbox::Call& call) {
    sandbox::QueuePopup(
        call.player,
        JsonObject{{"type", "notice"}, {"scene", "Lobby"}, {"url", "images/notices/game.png"}});
  });
  Launch();
  ASSERT_TRUE(WaitForScene("Lobby"));
  ASSERT_TRUE(WaitForText("OK"));
  RunFor(2);
  EXPECT_FALSE(SoundManager::Instance().HasBGM());
  // Closing is repeated on every try, since closing one popup may let the next one open.
  EXPECT_TRUE(RunUntil([] {
    Root().Popup->CloseAll();
    return SoundManager::Instance().HasBGM();
  }));
}

TEST_F(LobbySceneTest, TheCurtainStaysForASecondAndAHalf) {
  EnterLobby();
  Lobby().ChangeLounge(true);
  RunFor(1.4);
  // The lounge is already open under the curtain at 1.4 seconds; by 2.2 the curtain is gone.
  EXPECT_TRUE(All<LobbyLoungeHigh>().at(0)->IsOpen);
  EXPECT_TRUE(Part("Curtain/Cloth")->IsActiveInScene());
  RunFor(0.8);
  EXPECT_FALSE(Part("Curtain/Cloth")->IsActiveInScene());
  // Inactive nodes are included, so the normal lounge must have been removed and not just hidden.
  EXPECT_TRUE(All<LobbyLoungeNormal>(Inactive::Include).empty());
}

TEST_F(LobbySceneTest, AFailedChangeOfLoungeIsReported) {
  // The change can fail at its scene, at its skin or at its list, so each is lost in turn.
  for (const char* lost : {"/lounge_high", "/highslotlistskin", "lobby/viplobby"}) {
    SCOPED_TRACE(lost);
    EnterLobby();
    m_network.Disturb(lost, Trouble::Unreachable, TestNetwork::kAlways);
    Lobby().ChangeLounge(true);
    ASSERT_TRUE(WaitForText("NETWORK ERROR"));
    // Wherever the change stopped, the model must agree with the lounge that is really there, or
    // the next load would open the wrong one.
    EXPECT_EQ(Model().HighRoller, !All<LobbyLoungeHigh>().empty());
    m_network.Heal();
  }
}

// Behind the alert the lounge is open on what it has: the normal one shows its banner and fillers.
TEST_F(LobbySceneTest, ALoungeWhoseListFailedOpensBehindTheAlert) {
  for (const auto& [high, list] : {std::pair(false, "lobby/slotlist"), {true, "lobby/viplobby"}}) {
    SCOPED_TRACE(list);
    EnterLobby();
    // The trip through a game makes the lobby load afresh, with the lounge chosen by the
    // HighRoller value set before LoadLobby.
    Root().LoadSlot(4);
    ASSERT_TRUE(WaitForScene("Slot"));
    Model().HighRoller = high;
    m_network.Disturb(list, Trouble::Unreachable, TestNetwork::kAlways);
    Root().LoadLobby();
    ASSERT_TRUE(WaitForText("NETWORK ERROR"));
    RunFor(1);
    Shot(std::string("lobby-failed-") + (high ? "high" : "normal"));
    const auto lounges = All<LobbyLounge>();
    ASSERT_EQ(lounges.size(), 1u);
    EXPECT_TRUE(lounges[0]->IsOpen);
    if (!high) {
      EXPECT_EQ(All<LobbyLoungeBannerItem>().size(), 1u);
      const auto tiles = All<LobbyLoungeNormalItem>();
      EXPECT_EQ(tiles.size(), 8u);  // Columns 1 to 4, both rows.
      for (const auto& tile : tiles) EXPECT_FALSE(tile->SlotInfo);
    }
    // The trouble lasts until it is healed, and both it and the high lounge would otherwise spoil
    // the next round's EnterLobby.
    m_network.Heal();
    Model().HighRoller = false;
  }
}

TEST_F(LobbySceneTest, AReturnFromAGameAtARatingLevelAsksOnceForARating) {
  m_server.Arrange([](sandbox::Call& call) { sandbox::SetLevel(call.player, 10); });
  EnterLobby();
  ASSERT_EQ(LM2User::Me().LevelInfo.Level, 10);
  const auto playAndReturn = [this] {
    Root().LoadSlot(4);
    ASSERT_TRUE(WaitForScene("Slot"));
    Root().LoadLobby();
    ASSERT_TRUE(WaitForScene("Lobby"));
  };
  playAndReturn();
  ASSERT_TRUE(WaitForText("Like this game?", 20));
  ClickText("Later");
  RunFor(1);

  playAndReturn();
  EXPECT_FALSE(WaitForText("Like this game?", 5));
}

TEST_F(LobbySceneTest, TheBadgesFollowTheHelpDeskAndTheBonuses) {
  // The reply comes once and ten seconds late, so the number of letters can be read before it
  // counts.
  m_network.Answer("hi/reply", JsonObject{{"reply", JsonArray{1, 2}}}, 1, 10);
  EnterLobby();
  const int letters = Model().Inbox.IndicateCount.Get();
  RunFor(10);
  // A reply with two entries adds one to the badge, not two.
  EXPECT_EQ(TextOf("Bars/BottomBar/Inbox/Badge/Mark/Count"), std::to_string(letters + 1));

  // A reply that comes after the player has looked into the inbox counts no more.
  m_network.Answer("hi/reply", JsonObject{{"reply", JsonArray{3}}}, 1, 10);
  Root().LoadSlot(4);
  ASSERT_TRUE(WaitForScene("Slot"));
  Root().LoadLobby();
  ASSERT_TRUE(WaitForScene("Lobby"));
  // The queue is cleared first, as closing a popup would otherwise let the next one open over the
  // inbox.
  Root().Popup->ClearQueue();
  Root().Popup->CloseAll();
  Root().Popup->OpenInbox();
  RunFor(1);
  Root().Popup->CloseAll();
  RunFor(1);
  const std::string looked = TextOf("Bars/BottomBar/Inbox/Badge/Mark/Count");
  RunFor(10);
  // Shows that a second reply was really asked for, so the unchanged badge is not just the result
  // of silence.
  EXPECT_EQ(m_network.Count("hi/reply"), 2);
  EXPECT_EQ(TextOf("Bars/BottomBar/Inbox/Badge/Mark/Count"), looked);

  m_network.Answer("bonus/info", JsonObject{{"bonus", 12}}, TestNetwork::kAlways);
  // The claim is refused, yet the badge still takes up the 12 of bonus/info.
  m_server.RefuseNext("bonus/dailyspin", "claim");
  Await(Requests().ClaimDailySpin(0));
  RunFor(1);
  EXPECT_EQ(TextOf("Bars/BottomBar/Bonus/Badge/Mark/Count"), "12");
}

TEST_F(LobbySceneTest, TheShopButtonAsksOnceWhenItsOfferEnds) {
  EnterLobby();
  const std::string shop = "Bars/TopUI/Bar/Centre/Shop/";
  Model().Shop.Offer = "first";
  Model().Shop.OfferRemainSeconds = 3725;
  Model().Shop.SaleValue = 3;
  Model().Shop.HasShopBonus = true;
  All<LobbyShopUI>().at(0)->CheckOffer();
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
  EXPECT_EQ(TextOf(shop + "Offer/Time"), "01 : 02 : 05");
  RunFor(0.5);
  Shot("lobby-offer");
  EXPECT_TRUE(Part(shop + "Multy/Sale")->IsActiveInScene());
  EXPECT_FALSE(Part(shop + "Single")->IsActiveInScene());

  // Forgets the queries sent so far, so the count below holds only those made when the offer ends.
  m_network.ForgetSent();
  m_network.Answer("pay/offer", JsonObject{{"action", "query"}});
  Model().Shop.OfferRemainSeconds = 2;
  All<LobbyShopUI>().at(0)->CheckOffer();
  // Runs well past the end of the two seconds: a button that asked again at each tick after zero
  // would send several queries.
  RunFor(8);
  EXPECT_EQ(m_network.Count("pay/offer"), 1);
  EXPECT_TRUE(Part(shop + "Single")->IsActiveInScene());
}

TEST_F(LobbySceneTest, ANoticeOfAnUnplayableGameSendsToTheStore) {
  EnterLobby();
  const auto notice = [](const char* action, int slotID) {
    return PopupInfo{
        "notice", "",
        JsonObject{{"action", action}, {"slotID", slotID}, {"url", "a"}, {"url2", "b"}}};
  };
  // Only a game that cannot be played changes the notice: 777 is read as -777 and takes the second
  // picture. An id of 0 names no game, and an action other than "slot" ignores the id.
  for (const auto& [action, slotID, read, url] : {std::tuple("slot", 4, 4, "a"),
                                                  {"slot", 777, -777, "b"},
                                                  {"slot", 0, 0, "a"},
                                                  {"coinshop", 4, 0, "a"}}) {
    const NoticePopup::NoticeInfo info(notice(action, slotID));
    EXPECT_EQ(info.slotID, read);
    EXPECT_EQ(info.url, url);
  }

  Model().PopupList = {notice("slot", 777), {"rateus", "", {}}};
  Root().Popup->StartQueue(Model().PopupList);
  ClickText("OK");
  RunFor(2);
  EXPECT_THAT(m_openedUrl, testing::StartsWith("market://"));
  // The shown notice has left the list and "rateus" is still in it: the queue does not go on after
  // the player was sent to the store.
  EXPECT_EQ(Model().PopupList.size(), 1u);
}

}  // namespace

}  // namespace lumora
