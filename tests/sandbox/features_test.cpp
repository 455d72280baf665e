/*
 * Rewards, purchases, linked accounts, gift links, profiles and the lobby are tested through the
 * requests a client sends. Most rewards meet in the inbox, where an entry waits unbooked until it
 * is claimed, so tests compare the entries with the balance. Further clients on the same server
 * play other devices, and moving nowMs lets entries expire.
 */
#include "sandbox/features/inbox.h"
#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

class FeatureTest : public SandboxTest {
 protected:
  static constexpr Coins kStart = 1'000'000;

  FeatureTest() {
    // Has to come before the login, which then gives kStart coins and no gems, the base of the
    // sums below.
    server->settings.newcomer = Newcomer::New;
    client.LogIn();
  }

  int Put(const InboxEntry& entry) {
    int id = 0;
    // The id is filled in by reference, which works because Arrange has run the function by the
    // time it returns.
    server->Arrange([&](Call& call) { id = PutInInbox(call, entry); });
    return id;
  }
  Json Inbox() { return client.Send("user/inbox", {{"action", "query"}})["list"]; }

  static Json Pay(TestClient& buyer, const std::string& receipt) {
    return buyer.Send("pay/playstore", {{"action", "request"}, {"receipt", receipt}});
  }
  static Json Link(TestClient& who, const char* kind, const char* account) {
    return who.Send("login/transition", {{"kind", kind}, {"snsID", account}, {"social", 14}});
  }
};

TEST_F(FeatureTest, ARewardIsBookedWhenItIsClaimedAndOnlyOnce) {
  // The 150 VIP points are enough to raise the grade, hence vipUP in the claim and vipGrade 2 in
  // the lobby.
  const int id = Put({.category = "vault",
                      .subCategory = "pay",
                      .reward = {.coins = 1000, .extraBonus = 500, .gems = 4, .vipPoint = 150}});
  EXPECT_EQ(client.Send("lobby/tolobby")["inbox"], 1);
  EXPECT_EQ(CoinsBooked(), kStart);

  const Json claim = client.Claim(id);
  EXPECT_EQ(ValuesOf(claim, {"action", "cat", "scat", "vipUP"}),
            J(R"(["claim","vault","pay",true])"));
  EXPECT_EQ(ValuesOf(claim["reward"], {"coins", "extraBonus", "gems", "vipUP"}),
            J("[1000, 500, 4, true]"));
  EXPECT_EQ(client.ErrorOf("user/inbox", {{"action", "claim"}, {"inboxID", id}}), 12);
  // An id that was never given out gets 11, one already claimed 12.
  EXPECT_EQ(client.ErrorOf("user/inbox", {{"action", "claim"}, {"inboxID", id + 1}}), 11);
  // The extra bonus is paid on top of the coins, 1000 + 500, and the refused second claim has
  // added nothing.
  EXPECT_EQ(server->GetBalance(), (Balance{kStart + 1500, 4}));
  EXPECT_EQ(ValuesOf(client.Send("lobby/tolobby"), {"inbox", "vipGrade"}), J("[0, 2]"));
}

TEST_F(FeatureTest, ClaimingAllLeavesNoticesAndSpinsAndSkipsWhatHasExpired) {
  // Each amount fills a decimal place of its own, so the sum tells which entries were paid: 21 is
  // 20 + 1, without the expired 300 and the notice's 4000.
  Put({.reward = {.coins = 1}});
  Put({.reward = {.coins = 20}, .lifetimeSeconds = 61});
  Put({.reward = {.coins = 300}, .lifetimeSeconds = 60});
  Put({.category = "notice", .subCategory = "connectfb", .reward = {.coins = 4000}});
  Put({.category = "dailyspin", .reward = {.count = 3}});
  nowMs += 60'000;
  // The list runs from the newest entry to the oldest and leaves out what has expired: the spin,
  // the notice, then the entry of 61 seconds, of which 60 have passed.
  EXPECT_EQ(Inbox()[2]["remainSeconds"], 1);

  EXPECT_EQ(client.Send("user/inbox", {{"action", "claimAll"}})["reward"]["coins"], 21);
  EXPECT_EQ(CoinsBooked(), kStart + 21);
  EXPECT_EQ(Inbox().Size(), 2u);
  // Two entries are left, but the lobby's count leaves out the notice.
  EXPECT_EQ(client.Send("lobby/tolobby")["inbox"], 1);
}

TEST_F(FeatureTest, AReceiptDeliversOnceHoweverOftenItIsSent) {
  const Json product = client.Send("pay/product")["productIDs"][0];
  const std::string receipt =
      Json(JsonObject{{"productID", product}, {"transactionID", "t1"}}).Dump();
  const Json verdict = Pay(client, receipt);
  EXPECT_EQ(verdict["status"], "completed");
  // Sending a receipt again gives the first verdict, with the same inboxID, and puts no second
  // entry in the inbox.
  EXPECT_EQ(Pay(client, receipt), verdict);
  ASSERT_EQ(Inbox().Size(), 1u);
  EXPECT_EQ(Inbox()[0]["inboxID"], verdict["inboxID"]);

  TestClient thief(server, "device-2");
  thief.LogIn();
  // The receipt belongs to the player it was first delivered to.
  EXPECT_EQ(Pay(thief, receipt)["status"], "failed");
  // A receipt that cannot be used is answered with a failed status and inboxID 0, not with an
  // error code.
  for (const char* bad : {"", "{", R"({"productID": "nothing", "transactionID": "t2"})"}) {
    EXPECT_EQ(ValuesOf(Pay(client, bad), {"status", "inboxID"}), J(R"(["failed", 0])")) << bad;
  }
}

TEST_F(FeatureTest, ALinkedAccountTakesASecondDeviceToItsPlayer) {
  EXPECT_EQ(Link(client, "signin", "ann")["requireLogout"], false);
  TestClient tablet(server, "device-2");
  tablet.LogIn();
  const Json answer = Link(tablet, "signin", "ann");
  EXPECT_EQ(answer["requireLogout"], true);
  // The account already has a player, so the tablet takes over the id from the answer and has to
  // log in again to become that player.
  tablet.userId = answer["loginUserID"].AsString();
  EXPECT_EQ(tablet.LogIn()["userid"], client.userId);

  // Signing out frees the account, so a third device can link it to its own player without a new
  // login.
  Link(client, "signout", "");
  TestClient third(server, "device-3");
  third.LogIn();
  EXPECT_EQ(Link(third, "signin", "ann")["requireLogout"], false);
}

TEST_F(FeatureTest, EachLinkBringsItsGiftOnce) {
  const Json link = client.Send("share/feed", {{"action", "request"}, {"type", "bigwin"}})["link"];
  EXPECT_EQ(client.Send("login/activate", {{"vars", link}})["popups"].Size(), 1u);
  // The link was used up by the activation above, so a login that carries it again shows no popup.
  EXPECT_FALSE(client.LogIn({{"vars", link}}).Has("popups"));
  client.Send("login/sharereward", {{"vars", "lumora://push?a=b"}});
  EXPECT_EQ(Inbox().Size(), 1u);
  EXPECT_EQ(client.LogIn({{"vars", "lumora://push?a=b&reward_key=k"}})["inbox"], 2);
}

TEST_F(FeatureTest, OnlyItsOwnerChangesAProfile) {
  const auto modify = [&](JsonObject fields) {
    // These go in front, so a userID among the caller's fields comes later and is the one that
    // counts, as in the last call below.
    fields.insert(fields.begin(), {{"action", "modify"}, {"userID", client.userId}});
    return client.ErrorOf("user/profile", fields);
  };
  EXPECT_EQ(modify({{"name", "Zoë"}, {"avatarID", 5}}), 0);
  EXPECT_EQ(modify({{"name", ""}, {"email", "z@example.com"}, {"picture", ""}}), 0);
  EXPECT_EQ(modify({{"name", ""}, {"avatarID", 6}}), 13);
  EXPECT_EQ(modify({{"userID", "1"}, {"private", true}}), 11);
  const Json profile =
      client.Send("user/profile", {{"action", "query"}, {"userID", client.userId}});
  // Neither refused change has left a trace: the avatar is still 5 and the profile is not private.
  EXPECT_EQ(ValuesOf(profile, {"name", "avatarID", "private", "level"}), J(R"(["Zoë",5,false,1])"));
  EXPECT_EQ(client.LogIn()["userInfo"]["email"], "z@example.com");
}

TEST_F(FeatureTest, TheLobbyListsTheGamesFoundAndThoseThePlayerHasSpun) {
  const auto list = [&] { return client.Send("lobby/slotlist", {{"action", "all"}})["list"]; };
  EXPECT_EQ(list()["popular"], J(R"([{"tag": "hot", "slotID": 900, "name": "Test Bench",
                                      "jackpot": [500000, 50000]}])"));
  EXPECT_EQ(list()["favorite"], J("[]"));
  client.Send("spin", {{"kind", kKind}, {"bet", 10}});
  // One spin is enough to make a game a favorite, listed with the same fields as among the popular
  // ones.
  EXPECT_EQ(list()["favorite"], list()["popular"]);
}

}  // namespace
}  // namespace lumora::sandbox
