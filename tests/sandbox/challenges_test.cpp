/*
 * Missions and packs are tested through the mission/challenge request, while Arrange sets server
 * state that would take many spins to reach. A collected mission adds points toward a pack, and a
 * full pack opens into cards. Both rewards go to the inbox first: the coins are booked by a second
 * claim on the entry that the answer names, so the balance is read on both sides of that claim.
 */
#include "sandbox/features/challenges.h"

#include "sandbox/features/daily_bonuses.h"
#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

constexpr int kSpinMission = 0;

class ChallengesTest : public SandboxTest {
 protected:
  ChallengesTest() { client.LogIn(); }

  Json Ask(const char* action, const JsonObject& fields = {}) {
    JsonObject all = fields;
    all.emplace_back("action", action);
    return client.Send("mission/challenge", all);
  }
  int64_t Refusal(const char* action, const JsonObject& fields = {}) {
    JsonObject all = fields;
    all.emplace_back("action", action);
    return client.ErrorOf("mission/challenge", all);
  }
  Json Mission(int index) { return Ask("query")["list"][index]; }
  // Sends a query of its own, so the id is the one the server holds at that moment.
  int64_t IdOf(int index) { return Mission(index)["missionID"].AsInt(); }
  void Spin() { client.Send("spin", {{"kind", kKind}, {"bet", 10}}); }
};

TEST_F(ChallengesTest, SpinsBringMissionsOnAndACollectedOnePaysThroughTheInbox) {
  EXPECT_EQ(ValuesOf(Mission(kSpinMission), {"type", "content", "amount", "maxAmount", "clear"}),
            J(R"(["spinCount", "Spin 10 times in any slot", 0, 10, false])"));
  EXPECT_EQ(ValuesOf(Mission(1), {"type", "slotID", "content"}),
            J(R"(["slotSpinCount", 900, "Spin 5 times in Test Bench"])"));
  // A spin counts for mission 0, which takes any slot, and for mission 1, which is bound to game
  // 900.
  Spin();
  Spin();
  EXPECT_EQ(Mission(kSpinMission)["amount"], 2);
  EXPECT_EQ(Mission(1)["amount"], 2);
  EXPECT_EQ(Refusal("claim", {{"missionID", IdOf(kSpinMission)}}), 10);

  server->Arrange([](Call& call) { SetMissionProgress(call, kSpinMission, 10); });
  // Read after the two spins, so that their bets and wins stay out of the difference.
  const Coins before = CoinsBooked();
  const Json claim = Ask("claim", {{"missionID", IdOf(kSpinMission)}});
  EXPECT_EQ(ValuesOf(claim, {"point", "maxPoint"}), J("[400, 1000]"));
  EXPECT_EQ(claim["list"][kSpinMission]["clear"], true);
  EXPECT_EQ(CoinsBooked(), before);
  client.Claim(claim["list"][kSpinMission]["inboxID"]);
  EXPECT_EQ(CoinsBooked(), before + 150'000);
  // Only the claim's answer names the entry, and the reward is paid once.
  EXPECT_EQ(Mission(kSpinMission)["inboxID"], 0);
  // 12 is for a mission already collected, while 10 above was for one at 2 of 10 spins.
  EXPECT_EQ(Refusal("claim", {{"missionID", IdOf(kSpinMission)}}), 12);
}

TEST_F(ChallengesTest, OneUnfinishedMissionMayBeChangedADay) {
  server->Arrange([](Call& call) { SetMissionProgress(call, kSpinMission, 10); });
  EXPECT_EQ(Refusal("change", {{"missionID", IdOf(kSpinMission)}}), 10);
  // The refused change has not used up the day's one.
  EXPECT_EQ(Ask("query")["changeable"], true);

  const Json changed = Ask("change", {{"missionID", IdOf(2)}});
  EXPECT_EQ(ValuesOf(changed["list"][2], {"type", "amount"}), J(R"(["winCount", 0])"));
  EXPECT_EQ(changed["changeable"], false);
  // Mission 1 is unfinished, so what stands in the way is the change already made today.
  EXPECT_EQ(Refusal("change", {{"missionID", IdOf(1)}}), 10);

  nowMs += kDaySeconds * 1000;
  const Json tomorrow = Ask("query");
  EXPECT_EQ(tomorrow["changeable"], true);
  EXPECT_EQ(tomorrow["list"][kSpinMission]["type"], "totalBet");
  // Days begin at multiples of kDaySeconds: 3,600 seconds into one, 82,800 remain, and at its very
  // start a full day, not 0.
  EXPECT_EQ(tomorrow["remainSeconds"].AsInt(), kDaySeconds - (nowMs / 1000) % kDaySeconds);
}

TEST_F(ChallengesTest, AFullPackIsOpenedForItsCardsAndTheNextGradeBegins) {
  EXPECT_EQ(Refusal("claim"), 10);
  server->Arrange([](Call& call) {
    // More points than the pack takes: the query shows 2500 of 2500, and the surplus is not
    // carried over, since the next pack starts at 0.
    SetPack(call, 4, 100'000);
    DealPackNext(call, {"lowCoins", "highCoins", "highGems", "dailySpin", "lowGems"});
  });
  const Json query = Ask("query");
  EXPECT_EQ(ValuesOf(query, {"pack", "nextPack", "point", "maxPoint"}), J("[4, 5, 2500, 2500]"));

  const Json opened = Ask("claim");
  EXPECT_EQ(ValuesOf(opened, {"pack", "nextPack"}), J("[4, 5]"));
  EXPECT_EQ(opened["cards"], J(R"([{"type": "lowCoins", "amount": 80000},
                                   {"type": "highCoins", "amount": 400000},
                                   {"type": "highGems", "amount": 40},
                                   {"type": "dailySpin", "amount": 1},
                                   {"type": "lowGems", "amount": 8}])"));
  const Balance before = server->GetBalance();
  client.Claim(opened["inboxID"]);
  // The coin cards give 80,000 + 400,000 and the gem cards 40 + 8; the daily spin stays behind as
  // an inbox entry.
  EXPECT_EQ(server->GetBalance(), (Balance{before.coins + 480'000, before.gems + 48}));
  EXPECT_EQ(ValuesOf(Ask("query"), {"pack", "point", "maxPoint"}), J("[5, 0, 3000]"));
  EXPECT_EQ(Refusal("claim"), 10);
  EXPECT_EQ(client.Send("lobby/tolobby")["inbox"], 1) << "the daily spin";
}

TEST_F(ChallengesTest, ARandomPackHoldsFiveCardsAndAtMostOneDailySpin) {
  for (int pack = 0; pack < 20; ++pack) {
    // Opening a pack begins the next grade, so grade 1 is set again before each claim.
    server->Arrange([](Call& call) { SetPack(call, 1, 1'000); });
    const Json cards = Ask("claim")["cards"];
    EXPECT_EQ(cards.Size(), 5u);
    int dailySpins = 0;
    for (const Json& card : cards.Items()) dailySpins += card["type"] == "dailySpin";
    EXPECT_LE(dailySpins, 1);
  }
}

}  // namespace
}  // namespace lumora::sandbox
