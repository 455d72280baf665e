/*
 * Plays slot rounds through the protocol and checks the answers, the coins booked and the sights
 * noted for the last round. The fixture enters the game at a line bet of 100; Deal names the round
 * that the next spin gets, and "next" or "choice" requests then carry a run on to its end. Profit
 * compares the balance with the starting one, so it shows at which answer a win is booked and what
 * is still held back. Sending ahead and random rounds are off until a test turns them on in the
 * settings, and a restart turns them off again.
 */
#include <set>

#include "platform/base/files.h"
#include "sandbox/features/levels.h"
#include "sandbox/slots/gifted_game.h"
#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

constexpr int64_t kLineBet = 100;
// Five lines at 100 make 500 coins a spin, which the tests subtract from the wins.
constexpr int64_t kTotalBet = 5 * kLineBet;
constexpr int64_t kStart = 1'000'000'000;

class SlotTest : public SandboxTest {
 protected:
  SlotTest() { Begin(); }

  // Clears the id, so that after a restart the login finds the player by device. With a data
  // folder the player and a run in progress are kept; without one both start anew.
  void Begin(const std::string& dataFolder = "") {
    Start(dataFolder);
    client.userId.clear();
    client.LogIn();
    entered = Slot("enter");
  }

  static JsonObject Fields(JsonObject fields) {
    // The defaults go in front because Compose sets the fields in order and the last one wins:
    // {"bet", 101} from a test replaces the 100 here.
    fields.insert(fields.begin(), {{"prefetch", 1}, {"kind", kKind}, {"bet", kLineBet}});
    return fields;
  }
  Json Slot(const std::string& proto, const JsonObject& fields = {}) {
    return client.Send(proto, Fields(fields));
  }
  Json Result(const std::string& proto, const JsonObject& fields = {}) {
    return Slot(proto, fields)["gameServer"];
  }
  Json Deal(const std::string& round) {
    server->DealNext(kKind, round);
    return Result("spin");
  }
  int64_t ErrorOf(const std::string& proto, const JsonObject& fields = {}) {
    return client.ErrorOf(proto, Fields(fields));
  }
  // Counts from the starting balance, so it means nothing after a test has set the balance itself.
  int64_t Profit() { return CoinsBooked() - kStart; }

  // Claims and enters a gift of two spins.
  JsonObject EnterGift() {
    int id = 0;
    // The id is filled in by the callback and read right after Arrange returns.
    server->Arrange([&](Call& call) { id = GiveFreeGame(call, kKind, 2); });
    client.Claim(id);
    entered = Slot("enter", {{"inboxID", id}});
    return {{"inboxID", id}};
  }

  Json entered;
};

// Adds up the "pay" of an answer's pays without the bet: a spin that wins nothing gives 0, not
// -500.
int64_t WinOf(const Json& result) {
  int64_t win = 0;
  for (const Json& pay : result["pays"].Items()) win += pay["pay"].AsInt();
  return win;
}

// The order matters to the lists compared below: [1, 3, 2, 0, 7000] is a run of free spins with 2
// of 3 played, no respin due and 7,000 won before this answer.
Json CountersOf(const Json& result) {
  return ValuesOf(result, {"freegame", "freespin", "freeindx", "respin", "totwin"});
}

TEST_F(SlotTest, EnteringGivesLinesBetsThresholdsAndLosingSpins) {
  EXPECT_EQ(entered["gameServer"]["payline"], 5);
  EXPECT_EQ(entered["gameServer"]["paylines"], J("[[3,4,5], [0,1,2], [6,7,8], [0,4,8], [6,4,2]]"));
  EXPECT_EQ(entered["winMultiple"], J(R"({"bigwin": 10, "hugewin": 25, "megawin": 50})"));
  // Nine symbols fill the three by three cells that the paylines number from 0 to 8.
  ASSERT_EQ(entered["predefined_spins"].Size(), 5u);
  EXPECT_EQ(entered["predefined_spins"][0]["syms"].Size(), 9u);
  EXPECT_EQ(ValuesOf(Result("bet"), {"kind", "bet", "progn", "progs"}),
            J("[900, 100, 2, [500000, 50000]]"));

  // The "kind" given here replaces the fixture's 900, so the answer is that of the edition.
  const Json edition = Result("enter", {{"kind", 1900}, {"betIndex", 3}});
  EXPECT_EQ(edition["kind"], 1900);
  EXPECT_EQ(edition["betrange"][0]["betIndex"], 3);
}

TEST_F(SlotTest, RefusesWhatTheGameDoesNotOffer) {
  EXPECT_EQ(ErrorOf("enter", {{"kind", 901}}), 11);
  EXPECT_EQ(ErrorOf("spin", {{"bet", 101}}), 10);
  EXPECT_EQ(ErrorOf("spin", {{"bet", -100}}), 10);
  // Nothing has been dealt yet, so there is neither a run to go on with nor a choice to make.
  EXPECT_EQ(ErrorOf("next"), 10);
  EXPECT_EQ(ErrorOf("choice", {{"choice", 1}}), 10);
  EXPECT_EQ(ErrorOf("freegame", {{"inboxID", 0}}), 11);
  EXPECT_EQ(ErrorOf("bet", {{"predefined_cnt", -1}, {"predefined_bet", kLineBet}}), 10);
  // A balance of 499 is one coin short of the total bet.
  server->Arrange([](Call& call) { call.player.SetBalance({kTotalBet - 1}); });
  EXPECT_EQ(ErrorOf("spin"), 10);
}

TEST_F(SlotTest, FreeSpinsAreCountedAndBookedAtTheirEndWithTheirTrigger) {
  const Json trigger = Deal("free-spins");
  // "pos" is a bit mask of cells: 273 is 1 + 16 + 256, for cells 0, 4 and 8. Below, 56 is 8 + 16 +
  // 32, for cells 3, 4 and 5, the first payline.
  EXPECT_EQ(trigger["pays"], J(R"([{"line": -1, "pos": 273, "pay": 1000}])"));
  EXPECT_EQ(CountersOf(trigger), J("[1, 2, 0, 0, 0]"));
  // A run that is still owed blocks a new spin.
  EXPECT_EQ(ErrorOf("spin"), 10);

  const Json doubled = Result("next");
  EXPECT_EQ(doubled["pays"], J(R"([{"line": 0, "pos": 56, "pay": 6000, "ori": 3000, "mul": 2}])"));
  EXPECT_EQ(doubled["earn"], "6000");
  // "totwin" leaves out the answer's own win: it tells of the trigger's 1,000, and the 6,000 show
  // up in the next answer.
  EXPECT_EQ(CountersOf(doubled), J("[1, 2, 1, 0, 1000]"));
  EXPECT_EQ(server->LastRound()->winBox, 7000u);  // The run's total so far.
  EXPECT_EQ(CountersOf(Result("next")), J("[1, 3, 2, 0, 7000]"));
  EXPECT_EQ(server->LastRound()->winBox, 7000u);  // Kept after a spin that won nothing.
  EXPECT_EQ(Profit(), -kTotalBet);
  EXPECT_EQ(server->LastRound()->state, DealtRound::State::Running);

  // The third free spin wins 2,000, which makes 9,000 with the 7,000 before it. The whole sum is
  // booked here, at once.
  EXPECT_EQ(CountersOf(Result("next")), J("[1, 3, 3, 0, 7000]"));
  EXPECT_EQ(Profit(), 9000 - kTotalBet);
  EXPECT_EQ(server->LastRound()->state, DealtRound::State::Finished);
  EXPECT_EQ(server->LastRound()->sights, (std::vector<Sight>{{0, "StartPopup", {2}},
                                                             {1, "WinPopup", {6000}},
                                                             {2, "ExtraPopup", {1}},
                                                             {3, "ResultPopup", {9000}, true}}));
  EXPECT_EQ(server->LastRound()->winBox, 9000u);
  EXPECT_EQ(CountersOf(Result("spin")), J("[0, 0, 0, 0, 0]"));
}

TEST_F(SlotTest, ARunSurvivesARestartAtItsOwnBet) {
  const files::TemporaryFolder folder;
  Begin(folder.Path());
  Deal("free-spins");
  const Json before = Result("next");

  Begin(folder.Path());
  // On entering, "totwin" includes the last result: 1,000 from the trigger and 6,000 from the
  // first free spin. The answer to that spin itself said 1,000.
  EXPECT_EQ(CountersOf(entered["gameServer"]), J("[1, 2, 1, 0, 7000]"));
  // The run keeps the line bet that it began with, whatever the client asks for meanwhile.
  EXPECT_EQ(Result("bet", {{"bet", 1000}})["bet"], kLineBet);
  // Time stamps go on growing over a restart, though the test's clock stands still.
  EXPECT_GT(Result("next")["ts"].AsInt(), before["ts"].AsInt());
  Result("next");
  EXPECT_EQ(Profit(), 9000 - kTotalBet);
  EXPECT_EQ(server->LastRound()->sights.size(), 4u);
}

TEST_F(SlotTest, ARunThatIsGivenUpPaysNothing) {
  Deal("free-spins");
  Result("next");
  Slot("giveup");
  // The 7,000 won so far are lost, and the trigger's bet stays paid.
  EXPECT_EQ(Profit(), -kTotalBet);
  EXPECT_EQ(server->LastRound()->state, DealtRound::State::Dropped);
  EXPECT_FALSE(Result("enter").Has("freegame"));
}

// A pay off the lines sends the "pos" that it is given, such as a wheel's segment, in place of
// the cells that it marks.
TEST_F(SlotTest, SpecialPaysExtrasAndTheGaugeAreSentAsWritten) {
  const Json result = Deal("jackpot");
  EXPECT_EQ(result["pays"], J(R"([{"line": 0, "pos": 56, "pay": 5000, "ori": 1000, "mul": 5},
                                  {"jackpot": 1, "line": -2, "pos": 320, "pay": 50000, "prog": 50000},
                                  {"bucks": 5, "line": -1, "pos": 3, "pay": 300}])"));
  EXPECT_EQ(result["proto"], J(R"("spin")"));  // The request that it answers.
  EXPECT_EQ(ValuesOf(result, {"extran", "extras", "jackpot", "gauge"}),
            J("[5, [9,50,0,20,300], 1, 7]"));
  // 5,000 from the line, 50,000 from the jackpot and 300 from the bucks, all booked with the spin
  // as no run follows.
  EXPECT_EQ(Profit(), 55'300 - kTotalBet);
  EXPECT_EQ(server->LastRound()->sights,
            (std::vector<Sight>{{0, "JackpotPopup", {50'000, 50'000, 5300, 200}}}));
  // The gauge is kept with the game, so a later request that deals nothing still reports it.
  EXPECT_EQ(Result("bet")["gauge"], 7);
}

TEST_F(SlotTest, RespinsAreBookedAnswerByAnswerAndKeepCells) {
  EXPECT_EQ(ValuesOf(Deal("respins"), {"freegame", "respin", "respin_main"}), J("[0, 1, 1]"));
  // Unlike free spins, this run pays as it goes: 2,000 with the spin, then 4,000 more with the
  // respin.
  EXPECT_EQ(Profit(), 2000 - kTotalBet);

  const Json respin = Result("next");
  EXPECT_EQ(CountersOf(respin), J("[0, 0, 0, 0, 2000]"));
  EXPECT_EQ(respin["extras"], J("[1,16,1, 0,0,0, 0,0,0,  0,2,0, 0,0,0, 0,0,0]"));
  EXPECT_EQ(respin["syms"][4], 2);
  EXPECT_EQ(Profit(), 2000 + 2000 + 2000 - kTotalBet);
}

TEST_F(SlotTest, RespinsAreBookedAtTheirEndWhereTheRoundSaysSo) {
  Deal("respins-paid-at-end");
  Result("next");
  EXPECT_EQ(Profit(), -kTotalBet);
  // Nothing is booked yet, but entering again still tells of the 2,000 that wait, and of the
  // respin that is due.
  EXPECT_EQ(CountersOf(Result("enter")), J("[0, 0, 0, 1, 2000]"));
  Result("next");
  EXPECT_EQ(Profit(), 4000 - kTotalBet);
}

// Free spins won with the start of a respin run that its game credits at its end begin with that
// end, where the run is booked; the end's own win waits for the free spins.
TEST_F(SlotTest, ARespinRunPaidAtEndIsBookedWhereTheFreeSpinsItWonBegin) {
  Deal("free-spins-won-with-respins-paid-at-end");
  EXPECT_EQ(Profit(), -kTotalBet);
  Result("next");
  // The run's 1,000 are booked with this answer; the other 4,000 come with the last free spin.
  EXPECT_EQ(Profit(), 1000 - kTotalBet);
  Result("next");
  EXPECT_EQ(Profit(), 5000 - kTotalBet);
}

// Unless the free spins take it, the answer that ends such a run by beginning free spins is the
// run's last: it is booked with the run, and tells of the run's total before it.
TEST_F(SlotTest, ARespinRunPaidAtEndThatBeginsFreeSpinsIsBookedWithItsLastAnswer) {
  Deal("free-spins-won-during-respins-paid-at-end");
  EXPECT_EQ(Profit(), -kTotalBet);
  EXPECT_EQ(ValuesOf(Result("next"), {"freespin", "totwin"}), J("[1, 1000]"));
  // 1,000 from before and 2,000 of this very answer.
  EXPECT_EQ(Profit(), 3000 - kTotalBet);
  // The free spins start their own sum at 0, since the run before them is already paid.
  EXPECT_EQ(ValuesOf(Result("next"), {"totwin"}), J("[0]"));
  EXPECT_EQ(Profit(), 5000 - kTotalBet);
}

TEST_F(SlotTest, ARespinKeepsTheLastFreeSpinFromEndingItsRun) {
  Deal("respin-in-last-free-spin");
  // One of one free spins is played, yet the due respin keeps the run open and its wins unbooked.
  EXPECT_EQ(ValuesOf(Result("next"), {"freeindx", "respin", "respin_freegame"}), J("[1, 1, 1]"));
  EXPECT_EQ(Profit(), -kTotalBet);
  EXPECT_EQ(CountersOf(Result("next")), J("[1, 1, 1, 0, 1000]"));
  EXPECT_EQ(Profit(), 3000 - kTotalBet);
}

TEST_F(SlotTest, AChoiceIsAnsweredWithTheFirstSpinOfItsBranch) {
  EXPECT_EQ(CountersOf(Deal("choice")), J("[2, 3, 0, 0, 0]"));
  // Entering again repeats the counters of the last result, the spins it told of included.
  EXPECT_EQ(ValuesOf(Result("enter"), {"freegame", "freespin", "extras", "totwin"}),
            J("[2, 3, [16], 1000]"));
  // A pending choice can be neither skipped nor answered with a branch that is not offered.
  EXPECT_EQ(ErrorOf("next"), 10);
  EXPECT_EQ(ErrorOf("choice", {{"choice", 3}}), 10);

  const Json first = Result("choice", {{"choice", 2}});
  // "freegame" falls from 2 to 1 once the choice is made, and the first spin of the branch is
  // already counted as played.
  EXPECT_EQ(CountersOf(first), J("[1, 1, 1, 0, 1000]"));
  EXPECT_EQ(ValuesOf(first, {"freekind", "syms"}), J("[2, [8,8,4, 8,8,4, 8,8,4]]"));
  EXPECT_EQ(Profit(), 1000 + 5 * 500 - kTotalBet);
}

TEST_F(SlotTest, SpinsSentAheadAreBookedAndVoidedFromTheFirstUnusedOne) {
  server->settings.sendAheadOneIn = 1;
  Json answer;
  int64_t before = 0;
  // Spins until three or more are sent ahead and the third of them wins, so that voiding has a win
  // to take back as well as a bet to return. The profit is noted before the spin, as the answer
  // books the spins ahead too.
  while (answer["next"].Size() < 3 || WinOf(answer["next"][2]["gameServer"]) == 0) {
    before = Profit();
    answer = Slot("spin");
  }
  const auto net = [](const Json& spin) { return WinOf(spin["gameServer"]) - kTotalBet; };
  const Json ahead = answer["next"];
  // What remains when the player uses the spin and the first one ahead.
  const int64_t played = before + net(answer) + net(ahead[0]);
  EXPECT_EQ(Profit(), played + net(ahead[1]) + net(ahead[2]));

  // Naming the second one ahead voids it and those after it. Sending the same id again must not
  // return the coins twice.
  for (int twice = 0; twice < 2; ++twice) {
    Slot("bet", {{"unused_uuid", ahead[1]["gameServer"]["uuid"]}});
    EXPECT_EQ(Profit(), played);
  }
}

TEST_F(SlotTest, SpinsSentAheadAreAffordableAndNoTimeStampRecurs) {
  server->settings.sendAheadOneIn = 1;
  std::set<int64_t> stamps;
  for (int spin = 0; spin < 50; ++spin) {
    // Two bets' worth: the spin takes 500, and the 500 left pay for at least one spin ahead. How
    // many more fit depends on the wins.
    server->Arrange([](Call& call) { call.player.SetBalance({2 * kTotalBet}); });
    const Json answer = Slot("spin");
    EXPECT_TRUE(stamps.insert(answer["gameServer"]["ts"].AsInt()).second);
    int64_t coins = kTotalBet + WinOf(answer["gameServer"]);
    // Spins ahead are counted with consecutive stamps after the first one's "ts": if that is 40,
    // they take 41, 42 and so on. None of these may meet a stamp of a later answer.
    int64_t renumbered = answer["next"][0]["gameServer"]["ts"].AsInt();
    for (const Json& ahead : answer["next"].Items()) {
      EXPECT_GE(coins, kTotalBet);
      coins += WinOf(ahead["gameServer"]) - kTotalBet;
      EXPECT_TRUE(stamps.insert(++renumbered).second);
    }
    // The balance in the answer is the one after the last spin ahead.
    EXPECT_EQ(answer["balance"], coins);
  }
}

TEST_F(SlotTest, PredefinedSpinsAreChargedAndALateTriggerCanBeVoided) {
  const Json late = Deal("free-spins");
  // Voids the trigger by its uuid and reports three spins at a line bet of 20 in one request. The
  // trigger's bet comes back, so the 300 coins of the three spins are all that is missing.
  client.Send("slot/allin", {{"bet", kLineBet},
                             {"unused_uuid", late["uuid"]},
                             {"predefined_cnt", 3},
                             {"predefined_bet", 20}});
  EXPECT_EQ(Profit(), -3 * 20 * 5);
  EXPECT_EQ(ErrorOf("next"), 10);
}

TEST_F(SlotTest, AGiftedGameTakesNoCoinsAndIsBookedAtItsEnd) {
  const JsonObject gift = EnterGift();
  EXPECT_EQ(entered["freegame"], J(R"({"count": 0, "totalcount": 2})"));
  // DealNext is called directly, as a gift's spins are asked for with "freegame" and not with
  // "spin".
  server->DealNext(kKind, "jackpot");
  EXPECT_EQ(Slot("freegame", gift)["freegame"]["count"], 1);
  server->DealNext(kKind, "choice");
  EXPECT_EQ(Slot("freegame", gift)["freegame"]["count"], 2);

  // The client would count a "next" answer twice if it carried the gift, and miss a choice without.
  EXPECT_TRUE(Slot("choice", {{"choice", 1}}).Has("freegame"));
  EXPECT_FALSE(Slot("next").Has("freegame"));
  EXPECT_EQ(Profit(), 0);
  // The last spin of the branch ends the second gifted spin and so the gift. Its total is booked
  // without a bet taken off: 55,300 from the jackpot round and 1,000 from the choice round.
  Slot("next");
  EXPECT_EQ(Profit(), 55'300 + 1000);
  // The gift is used up, but ordinary spins go on.
  EXPECT_EQ(ErrorOf("freegame", gift), 11);
  EXPECT_EQ(ErrorOf("spin"), 0);
}

TEST_F(SlotTest, AGiftedGameIsLostWhenGivenUpButNotWhenTheClientDies) {
  JsonObject gift = EnterGift();
  server->DealNext(kKind, "jackpot");
  Slot("freegame", gift);
  Slot("giveup");
  Slot("leave");
  // Giving up forfeits both the 55,300 won and the spin that was left, so the inbox is empty.
  EXPECT_EQ(ValuesOf(client.LogIn(), {"balance", "inbox"}), J("[1000000000, 0]"));

  gift = EnterGift();
  server->DealNext(kKind, "jackpot");
  Slot("freegame", gift);
  // A login without a giveup stands for a client that died: the win so far is booked, and the one
  // unplayed spin of two returns to the inbox.
  EXPECT_EQ(client.LogIn()["balance"], kStart + 55'300);
  EXPECT_EQ(client.Send("user/inbox", {{"action", "query"}})["list"][0]["reward"]["count"], 1);
}

TEST_F(SlotTest, ALevelUpAnnouncesARewardThatWaitsInTheInbox) {
  // Level 6 is filled to its end, so a single spin reaches level 7.
  server->Arrange([](Call& call) {
    SetLevel(call.player, 6);
    BringToEndOfLevel(call.player);
  });
  const Json info = Slot("spin")["levelInfo"];
  EXPECT_EQ(info["level"], 7);
  // Taken after the spin, so that its own bet and win stay out of the difference.
  const int64_t before = Profit();
  client.Claim(info["reward"]["inboxID"]);
  EXPECT_EQ(Profit() - before, 70'000);
  EXPECT_FALSE(Slot("spin")["levelInfo"].Has("reward"));
}

TEST_F(SlotTest, TheFirstRoundIsDealtOnceAVisit) {
  server->settings.firstRound = "jackpot";
  // Enters again because the fixture's visit began before the setting was made.
  Slot("enter");
  EXPECT_TRUE(Result("spin").Has("jackpot"));
  EXPECT_FALSE(Result("spin").Has("jackpot"));
}

TEST_F(SlotTest, FreePlayDealsRoundsRepeatsWithItsSeedAndAddsUp) {
  const auto play = [&] {
    // Begins without a folder, so both plays start from the same state. The new sandbox has random
    // rounds turned off, so they are set again each time.
    Begin();
    server->settings.roundOneIn = 10;
    Json results;
    for (Json last; results.Size() < 200; results.Push(last)) {
      // Before the first answer the fields are null and equal, so nothing is owed and a spin is
      // sent. After 1 of 3 free spins the numbers differ, and "next" goes on with the run; a
      // pending choice is tested before both.
      const bool owed = last["respin"] == Json(1) || last["freeindx"] != last["freespin"];
      last = Result(last["freegame"] == Json(2) ? "choice"
                    : owed                      ? "next"
                                                : "spin",
                    {{"choice", 1}});
    }
    return results;
  };
  EXPECT_EQ(play(), play());
  EXPECT_TRUE(server->LastRound());
  // The ledger includes the opening balance, so its entries add up to the balance itself.
  int64_t sum = 0;
  for (const LedgerEntry& entry : server->Ledger()) sum += entry.coins;
  EXPECT_EQ(sum, kStart + Profit());
}

}  // namespace
}  // namespace lumora::sandbox
