/*
 * Checks the requests the client builds and the rules for sending them, from optional fields and
 * slow-spin reports to the heartbeat and account linking. Field tests compare a request's body
 * with expected JSON, while the others script the network or server first, await the operation and
 * then look at what was sent. Login, linking and unlinking share a single running operation, so
 * those tests also depend on the previous one having ended. Every test starts from a logged-in
 * player.
 */
#include "app/core/model/slot_info.h"
#include "app/core/requests/predefined_spin_state.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "platform/scene/clock.h"
#include "platform/services/local/local_play_games.h"
#include "platform/services/local/local_services.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

class RequestsTest : public ClientTest {
 protected:
  void SetUp() override { LogIn(); }

  // The body without the fields that every request has.
  static void ExpectFields(const RequestPtr& request, const char* proto, const char* fields) {
    Json own = request->Body();
    for (const char* common : {"ts", "userid", "sessid", "guest", "uuid"}) own.Erase(common);
    const Json expected = Json::Parse(fields).value();
    EXPECT_EQ(request->Proto, proto);
    // Equal sizes together with a match for each expected key make the comparison exact, so a
    // superfluous field fails just as a missing one does.
    EXPECT_EQ(own.Size(), expected.Size()) << own.Dump();
    for (const auto& [key, value] : expected.Members()) EXPECT_EQ(own[key], value) << key;
  }
};

TEST_F(RequestsTest, OptionalFieldsAreLeftOut) {
  LMHTTP& http = Requests();
  // A group of -1 means none and is left out, while 0 is a real group and is sent. The error code
  // further down is different: there -1 goes out as it is.
  ExpectFields(http.ClaimStampCollection(1, 3, -1), "bonus/stampcollection",
               R"({"action": "claim", "claimType": 1, "stage": 3})");
  ExpectFields(http.ClaimStampCollection(1, 3, 0), "bonus/stampcollection",
               R"({"action": "claim", "claimType": 1, "stage": 3, "group": 0})");
  ExpectFields(http.RequestFeedShare("stamp", 2, -1), "share/feed",
               R"({"action": "request", "type": "stamp", "stampStage": 2})");
  ExpectFields(http.SendHiEvent("shop_open"), "hi/eventappevent", R"({"event": "shop_open"})");
  ExpectFields(http.DeleteFriend("7"), "user/friend",
               R"({"action": "delete", "friendIDs": ["7"]})");
  ExpectFields(http.QuerySlotList("all"), "lobby/slotlist", R"({"action": "all"})");
  ExpectFields(http.Logging("slow", -1), "user/error", R"({"message": "slow", "errorCode": -1})");
}

TEST_F(RequestsTest, SlotRequestsCarryWhatTheirKindNeeds) {
  LMHTTP& http = Requests();
  // The bodies are read without awaiting a request, so nothing here needs an answer.
  m_network.Disturb("", Trouble::Silence, TestNetwork::kAlways);
  SlotInfo game(4);
  Root().CurrentSlotInfo = game;
  ExpectFields(http.SlotEnter("1.0", 4), "enter",
               R"({"prefetch": 1, "version": "1.0", "kind": 4})");
  ExpectFields(http.SlotAllin("1.0", 50, ""), "slot/allin", R"({"version": "1.0", "bet": 50})");

  SlotSpinFields spin{.version = "1.0", .kind = 4, .lineBet = 50, .lines = 20, .freeSpinCount = 6};
  ExpectFields(http.SlotSpin(LMHTTP::FREEGAME, spin), "freegame", R"({"prefetch": 1,
      "version": "1.0", "kind": 4, "bet": 50, "line": 20, "autospin": 0, "next": 0, "inboxID": 0})");
  // FREEGAME sent 0 as "next" from the same fields, but NEXT sends the free spin count of 6. Once
  // respin is 1 and nRespinCnt is 2 it sends 3, so the respin values win over the free spins.
  EXPECT_EQ(http.SlotSpin(LMHTTP::NEXT, spin)->Body()["next"], 6);
  spin.respin = 1;
  spin.nRespinCnt = 2;
  EXPECT_EQ(http.SlotSpin(LMHTTP::NEXT, spin)->Body()["next"], 3);
  // Zero is a valid choice and must be sent. The debug symbols go out with their count, 3 for {1,
  // 2, 4}.
  spin.choice = 0;
  spin.debug = "user_defined";
  spin.userDefinedArr = {1, 2, 4};
  ExpectFields(http.SlotSpin(LMHTTP::CHOICE, spin), "choice", R"({"prefetch": 1, "version": "1.0",
      "kind": 4, "bet": 50, "line": 20, "autospin": 0, "next": 0, "choice": 0,
      "debug": "user_defined", "debug_symn": 3, "debug_syms": [1, 2, 4]})");

  // These writes come after game was made current, and the next enter request must carry them, so
  // CurrentSlotInfo has to refer to game and not to a copy. A starting bet index of 0 is sent too,
  // although the field was absent before it was set.
  game.GroupID = 2;
  game.StartingBetIndex = 0;
  game.InboxID = 9;
  Service<PreDefineSpinState>().Used = 3;
  Service<PreDefineSpinState>().Linebet = 5000;
  ExpectFields(http.SlotEnter("1.0", 4), "enter", R"({"prefetch": 1, "version": "1.0", "kind": 4,
      "betIndex": 0, "groupID": 2, "inboxID": 9})");
  ExpectFields(http.SlotBet("1.0", 4, 20, 50, "17_2"), "bet", R"({"prefetch": 1, "version": "1.0",
      "kind": 4, "line": 20, "bet": 50, "unused_uuid": "17_2", "groupID": 2,
      "predefined_cnt": 3, "predefined_bet": 5000})");
  // Leaving takes the same arguments as the bet, but the empty last one drops "unused_uuid", and
  // neither the group nor the predefined values go along.
  ExpectFields(http.SlotLeave("1.0", 4, 20, 50, ""), "leave",
               R"({"prefetch": 1, "version": "1.0", "kind": 4, "line": 20, "bet": 50})");
  ExpectFields(http.SlotGiveup("1.0", 4, 50), "giveup",
               R"({"version": "1.0", "kind": 4, "bet": 50})");
}

TEST_F(RequestsTest, OnlyASlowSpinIsReported) {
  MyHTTP::SetSpinLogThreshold(2);
  // Three seconds is over the threshold of two, but an inbox query is not a spin and stays
  // unreported.
  m_network.Delay("user/inbox", 3);
  Await(Requests().QueryInbox());
  EXPECT_EQ(m_network.Count("user/error"), 0);

  m_network.Answer("spin", JsonObject{});
  EXPECT_TRUE(Await(Requests().SlotSpin(LMHTTP::SPIN, {}))->IsSuccess());
  EXPECT_EQ(m_network.Count("user/error"), 0);

  m_network.Answer("spin", JsonObject{}, 1, 3);
  Await(Requests().SlotSpin(LMHTTP::SPIN, {}));
  ASSERT_EQ(m_network.Count("user/error"), 1);
  // Only the start of the message is compared, because the digits after the 3 depend on the
  // measured time.
  EXPECT_TRUE(m_network.Sent("user/error")[0]["message"].AsString().starts_with(
      "'spin' Delayed. elapsedTime: 3"));
}

TEST_F(RequestsTest, TheHeartbeatRunsOnceAndFreezesForMaintenance) {
  // The stop and the cleared record come first so that the count covers only beats from the two
  // starts below.
  Requests().StopHeartBeat();
  m_network.ForgetSent();
  Requests().StartHeartBeat();
  Requests().StartHeartBeat();
  // Two independent loops would have sent two beats by now. The next one falls between 179 and 183
  // seconds, and its answer brings the maintenance notice.
  RunFor(179);
  EXPECT_EQ(m_network.Count("heartbeat"), 1);

  m_network.Answer("heartbeat", JsonObject{{"maintenance", JsonObject{}}});
  RunFor(4);
  EXPECT_EQ(m_network.Count("heartbeat"), 2);
  EXPECT_TRUE(FindText("about 0 hour"));
  EXPECT_EQ(Clock::TimeScale(), 0);
}

TEST_F(RequestsTest, OneLoginOperationRunsAtATime) {
  std::vector<LoginState> states;
  const auto login = Requests().Login(
      true, {}, {this, [&](WaitForLogin& running) { states.push_back(running.CurrentState); }});
  // While a login runs, both calls return that same operation. The unlinking is not queued for
  // later either, as the count of transitions at the end shows.
  EXPECT_EQ(Requests().Login(true), login);
  EXPECT_EQ(Requests().DisconnectSNS(SNSType::Facebook), login);
  Await(login);
  EXPECT_EQ(states, (std::vector{LoginState::LoginServer, LoginState::Complete}));
  EXPECT_EQ(m_network.Count("login/transition"), 0);
}

// The wallet is filled from the login's answer, which must have it.
TEST_F(RequestsTest, ALoginWithoutTheBalanceFails) {
  // The first answer lacks the balance and the second lacks the gems. Both end in INVALID_BALANCE,
  // so that code does not prove that the balance itself was missing.
  for (const char* answer : {R"({"userid": "7", "gems": 5})", R"({"userid": "7", "balance": 9})"}) {
    SCOPED_TRACE(answer);
    m_network.Answer("login", Json::Parse(answer).value());
    const auto login = Await(Requests().Login(true));
    EXPECT_TRUE(login->IsError());
    EXPECT_EQ(login->ErrorCode(), ClientError::INVALID_BALANCE);
  }
}

TEST_F(RequestsTest, ASceneChangeReleasesALoginOperation) {
  const auto login = Requests().Login(true);
  Requests().StopAllSend();
  EXPECT_TRUE(Await(login)->Cancelled);
  // The unlinking can start because the cancelled login no longer counts as running; otherwise
  // this call would return the old operation.
  const auto unlink = Requests().DisconnectSNS(SNSType::Facebook);
  Requests().StopAllSend();
  EXPECT_TRUE(Await(unlink)->Cancelled);
  EXPECT_FALSE(login->IsError() || unlink->IsError());
}

TEST_F(RequestsTest, ALinkIsKeptOnlyWhenTheServerHasAcceptedIt) {
  constexpr SNSType kPlayGames = SNSType::GooglePlayGame;
  // A failed sign-in at the service counts as cancelled, not as an error, and the game server is
  // never asked.
  Local<LocalPlayGames>().conduct = StandIn::Conduct::Fail;
  const auto refused = Await(Requests().ConnectSNS(kPlayGames));
  EXPECT_TRUE(refused->Cancelled && !refused->IsError());
  EXPECT_EQ(m_network.Count("login/transition"), 0);

  Local<LocalPlayGames>().conduct = StandIn::Conduct::Answer;
  m_server.RefuseNext("login/transition");
  EXPECT_TRUE(Await(Requests().ConnectSNS(kPlayGames))->IsError());
  EXPECT_FALSE(User::Me().IsSNSLogin());
  EXPECT_NE(SaveData::SNS_Type(), kPlayGames);

  // Overwriting UserID shows where the request gets its player from: it must still send the
  // guest's id and not this text.
  const std::string guest = std::exchange(User::Me().UserID, "someone else");
  EXPECT_EQ(Await(Requests().ConnectSNS(kPlayGames))->Data["requireLogout"], false);
  const Json link = m_network.Sent("login/transition").back();
  EXPECT_EQ(link["userid"], guest);
  EXPECT_EQ(link["social"], 12);
  EXPECT_EQ(link["snsID"], SaveData::EncryptSNSID());
  EXPECT_EQ(link["guest"], false);
  EXPECT_EQ(SaveData::SNS_Type(), kPlayGames);

  m_server.RefuseNext("login/transition");
  // The refusal applies to one request, and the failed attempt must not block the next.
  EXPECT_TRUE(Await(Requests().DisconnectSNS(kPlayGames))->IsError());
  EXPECT_TRUE(Await(Requests().DisconnectSNS(kPlayGames))->IsSuccess());
}

TEST_F(RequestsTest, AFacebookPlayerLogsInAgainAsTheSamePlayer) {
  const std::string player = User::Me().UserID;
  ASSERT_TRUE(Await(Requests().ConnectSNS(SNSType::Facebook))->IsSuccess());
  // Linking alone does not turn the running session into a Facebook one; that takes the next
  // login, which keeps the same player id.
  EXPECT_FALSE(User::Me().IsSNSLogin());
  LogIn();
  EXPECT_TRUE(User::Me().IsFBLogin());
  EXPECT_EQ(User::Me().UserID, player);
  EXPECT_EQ(m_network.Sent("login").back()["guest"], false);
}

}  // namespace
}  // namespace lumora
