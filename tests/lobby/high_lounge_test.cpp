/*
 * Drives the high lounge inside a running lobby and checks its group tiles, paging, jackpot
 * counters, bet selection and win broadcasts. The fixture enters the lobby, sets the answer to
 * lobby/viplobby and only then changes lounge, because the lounge builds its tiles from that
 * answer. The tests find tiles by their place in the list of groups and other parts by their path
 * in the scene. The same route also answers the request made before a game is entered, so a test
 * sets a new answer just before the step that will ask.
 */
#include "app/core/model/slot_info.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/counters/jackpot_count.h"
#include "app/net/user/user.h"
#include "lobby/high/lobby_lounge_high.h"
#include "lobby/high/lobby_lounge_high_item.h"
#include "lobby/high/lobby_lounge_high_item_slot.h"
#include "lobby/high/parallel_move.h"
#include "platform/scene/screen.h"
#include "platform/ui/button.h"
#include "tests/lobby/lobby_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

class HighLoungeTest : public LobbyTest {
 protected:
  static Json Group(int id, std::vector<int> slotIDs) {
    JsonArray slots;
    for (const int slotID : slotIDs)
      slots.push_back(JsonObject{{"slotID", slotID}, {"jackpot", JsonArray{70'000'000}}});
    return JsonObject{{"groupID", id},
                      {"slots", slots},
                      {"linkjackpot", JsonArray{900'000'000, 80'000'000, 7'000'000, 600'000}}};
  }

  void SetUp() override {
    EnterLobby();
    // The order counts, since tests address tiles by index. Index 1 has a single game, index 2 has
    // the group without a skin, index 3 names the unknown game 1999, and indexes 4 and 5 begin out
    // of the way to the right.
    const JsonArray groups{Group(1, {1001, 1006, 1009}), Group(2, {1004}),
                           Group(99, {1011, 1013}),      Group(3, {1014, 1015, 1999}),
                           Group(5, {1060, 1061, 1062}), Group(7, {1016, 1017, 1023})};
    m_network.Answer("lobby/viplobby",
                     JsonObject{{"list", groups},
                                {"megawheel", JsonObject{{"action", "query"}, {"gauge", 62.5}}}});
    Lobby().ChangeLounge(true);
    // Outlasts the curtain, which is still up 1.4 seconds after a change of lounge.
    RunFor(2.1);
  }

  static LobbyLoungeHigh& Lounge() { return *All<LobbyLoungeHigh>().at(0); }
  // A tile out of view hides its first child but stays active itself, so the index remains that of
  // the group even though inactive items are skipped.
  static Node& Tile(int index) { return All<LobbyLoungeHighItem>().at(index)->GetNode(); }
  static float StripX() { return Part("LoungeHigh/Room/Strip/Content")->AnchoredPosition().x; }

  // Opens the bet selection of a downloaded game.
  void TapLinkedGame(Json preEnter) {
    m_network.Answer("lobby/viplobby", std::move(preEnter));
    // The bundle has to be loaded before the tap. The notice that follows makes the tiles look at
    // their bundles again, so the tap finds the game downloaded.
    Await(ABManager::Instance().LoadAssetBundle("slot_1"));
    ABManager::Instance().DispatchOnClearCache();
    Click(All<LobbyLoungeHighItemSlot>().at(0)->GetNode());
  }
};

TEST_F(HighLoungeTest, AGroupWithoutASkinOrWithAnUnknownGameIsAMystery) {
  Shot("high-lounge");
  EXPECT_EQ(Tile(0).Child(0).Name(), "HighGroup_1");
  EXPECT_EQ(Tile(2).Child(0).Name(), "HighMystery_1");
  EXPECT_EQ(Tile(3).Child(0).Name(), "HighMystery_3");
  // One unknown game makes a mystery of the whole group: 1014 is in the same group as 1999 and
  // cannot be used either.
  EXPECT_FALSE(SlotInfo::GetSlotInfo(1014)->CanUse);
  // The sixth tile lies beyond the view, so its content is switched off.
  EXPECT_FALSE(Tile(5).Child(0).IsActiveInScene());
  EXPECT_EQ(TextOf("LoungeHigh/Room/Alcove/Wheel/Gauge/Percent"), "62.5%");
}

TEST_F(HighLoungeTest, PagesWithinItsLimitsAndCentresAGame) {
  // The arrows are kept up to date, but never shown.
  const Ref<Node> arrow = Part("LoungeHigh/Room/Buttons/Left");
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(arrow->IsActiveInScene());
  const Button& left = *arrow->Get<Button>();
  // The left arrow works only once the strip has moved far enough from its start: 50 units are too
  // few, 150 are enough.
  for (const auto& [x, isOn] : {std::pair(-50.0f, false), {-150.0f, true}}) {
    Lounge().MovePage(x, false);
    Step(2);
    EXPECT_EQ(left.Interactable(), isOn);
  }
  Lounge().MoveNext();
  RunFor(1);
  // The loop above left the strip at -150, and one move is 0.6 * 1334 = 800.4, so it comes to rest
  // at about -950.4.
  EXPECT_NEAR(StripX(), -150 - 0.6f * 1334, 0.1f);

  // Game 1061 is the second of its group, yet it is the group's tile, at index 4, that is centred.
  Lounge().MoveToSlot(1061);
  EXPECT_NEAR(Tile(4).WorldBounds().Center().x, 0, 0.01f);
  // Far more than the strip's length, so the move is cut off at the end: the right arrow goes dead
  // and the first tile is out of view.
  Lounge().MovePage(-99'999, false);
  Step(2);
  EXPECT_FALSE(Part("LoungeHigh/Room/Buttons/Right")->Get<Button>()->Interactable());
  EXPECT_FALSE(Tile(0).Child(0).IsActiveInScene());
  EXPECT_EQ(All<ParallelMove>().size(), 1u);
}

TEST_F(HighLoungeTest, ASingleGameIsEnteredAtOnceAndCentredOnTheWayBack) {
  const Ref<Node> place = Tile(1).Find("HighGroup_2/Place0");
  // The bundle is not loaded beforehand here, so the place is tapped twice with three seconds
  // between. No bet is chosen on the way into the game.
  Click(place);
  RunFor(3);
  Click(place);
  ASSERT_TRUE(WaitForScene("Slot"));
  // Must be set before the lobby loads. Game 1004 is in the second group again, which is the tile
  // that has to be centred.
  m_network.Answer(
      "lobby/viplobby",
      JsonObject{{"list", JsonArray{Group(1, {1001}), Group(2, {1004}), Group(3, {1006})}}});
  Root().LoadLobby();
  ASSERT_TRUE(WaitForScene("Lobby"));
  EXPECT_NEAR(Tile(1).WorldBounds().Center().x, 0, 0.01f);
}

TEST_F(HighLoungeTest, APopupOverTheLoungeHoldsTheJackpots) {
  const auto counters = Tile(0).GetAllInChildren<JackpotCount>();
  ASSERT_FALSE(counters.empty());
  const JackpotCount& grand = *counters.front();
  const uint64_t early = grand.GetNumber();
  RunFor(3);
  ASSERT_GT(grand.GetNumber(), early);

  Root().Popup->OpenSystemAlert("Held", "OK", "WARNING");
  // The popup gets a second to open before the held number is read, or the last counting would
  // look like a failure.
  RunFor(1);
  const uint64_t held = grand.GetNumber();
  RunFor(4);
  EXPECT_EQ(grand.GetNumber(), held);
  Root().Popup->CloseAll();
  RunFor(4);
  EXPECT_GT(grand.GetNumber(), held);
}

TEST_F(HighLoungeTest, ATotalBetBecomesTheFirstChannelThatCoversIt) {
  const Ref<SlotInfo> slot = SlotInfo::GetSlotInfo(1001);
  // With 5 lines the channels 1, 2, 5 and 10 cost 5, 10, 25 and 50 in total. So 15 needs the third
  // channel (index 2), 25 fits it exactly, and 500, which no channel covers, falls back to index
  // 0.
  for (const auto& [total, index] : {std::pair(5, 0), {15, 2}, {25, 2}, {50, 3}, {500, 0}}) {
    m_network.Answer("lobby/viplobby", JsonObject{{"payline", 5},
                                                  {"betchans", JsonArray{1, 2, 5, 10}},
                                                  {"betInfo", JsonArray{total}}});
    const auto popup = Root().Popup->OpenHighBet(slot);
    // The button is clicked before the wait, because the popup's routine ends only after a choice.
    ClickText("PLAY " + std::to_string(total));
    Await(popup);
    EXPECT_EQ(slot->StartingBetIndex, index) << total;
  }
}

TEST_F(HighLoungeTest, AFailedPreEnterDoesNotUseAnEarlierChoice) {
  // A leftover choice that must not carry the player into the game when the answer, here without
  // betchans, cannot be used.
  SlotInfo::GetSlotInfo(1001)->StartingBetIndex = 3;
  TapLinkedGame(JsonObject{{"payline", 5}, {"betInfo", JsonArray{5}}});
  ASSERT_TRUE(WaitForText("Invalid betchans"));
  ClickText("OK");
  RunFor(3);
  EXPECT_EQ(m_network.Count("enter"), 0);
  EXPECT_FALSE(Root().Popup->IsAnyOpened());
}

TEST_F(HighLoungeTest, BroadcastsShowOnlyNewWinsAndOnlyWhereWanted) {
  const auto isShown = [] { return Part("LoungeHigh/Front/Broadcast/Strip")->IsActiveInScene(); };
  ASSERT_TRUE(WaitForText("Lucky Lena"));
  RunFor(0.5);
  Shot("high-broadcast");
  // The second query is refused, so no strip may show, not even the win already seen. The count of
  // 2 proves that the query was sent.
  m_server.RefuseNext("slot/highbroadcast", "query");
  RunFor(2.5);
  EXPECT_FALSE(RunUntil(isShown, 5));
  EXPECT_EQ(m_network.Count("slot/highbroadcast"), 2);

  // Two reasons not to ask, tried in turn: first the player's setting is off, then it is on again
  // but the screen is 1024 by 768. Neither wait adds a query, and a wide screen brings the
  // broadcast back.
  User::Me().EnableBroadCast = false;
  RunFor(11);
  User::Me().EnableBroadCast = true;
  Screen::Resize(1024, 768);
  RunFor(11);
  EXPECT_EQ(m_network.Count("slot/highbroadcast"), 2);
  Screen::Resize(1624, 750);
  EXPECT_TRUE(RunUntil(isShown, 6));
}

}  // namespace

}  // namespace lumora
