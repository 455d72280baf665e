/*
 * Checks the link jackpot that an edition of a linked group adds to its enter and spin answers.
 * The fixture logs in, enters the edition and takes its line bet from that answer, so the later
 * requests use a bet that the game offers. Deal fixes where the wheels of the next spin stop, and
 * the tests compare the answer and the booked coins with the wheel tables.
 */
#include "sandbox/features/link_jackpot.h"

#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {
namespace {

constexpr int kEdition = 1900;  // The fixture's game in the first link group.
constexpr int kLines = 5;
constexpr Coins kGroupGrand = 1'000'000'000;

class LinkJackpotTest : public SandboxTest {
 protected:
  LinkJackpotTest() {
    client.LogIn();
    // This first request carries a bet of 0, as lineBet is only known from its answer.
    entered = Send("enter", kEdition);
    lineBet = entered["gameServer"]["betrange"][0]["bets"][0].AsInt();
  }

  Json Send(const std::string& proto, int kind) {
    return client.Send(proto, {{"prefetch", 1}, {"kind", kind}, {"bet", lineBet}});
  }
  void Deal(int normalIdx, int jackpotIdx) {
    server->Arrange([=](Call& call) { DealLinkJackpotNext(call, normalIdx, jackpotIdx); });
  }

  Json entered;
  Coins lineBet = 0;
};

TEST_F(LinkJackpotTest, AnEditionOfALinkedGroupSendsItsAmountsAndItsArrangedWin) {
  EXPECT_EQ(entered["linkjackpot"], J("[1000000000, 100000000, 20000000, 5000000]"));
  // A game outside the group gets no amounts. The edition is then entered again, because the spins
  // below are made there.
  EXPECT_FALSE(Send("enter", kKind).Has("linkjackpot"));
  Send("enter", kEdition);

  Deal(2, 0);
  const Json link = Send("spin", kEdition)["linkjackpot"];
  EXPECT_EQ(link["groupID"], 1);
  EXPECT_EQ(link["progressiveInfo"].Size(), 4u);
  const Json& win = link["winInfo"];
  EXPECT_EQ(win["normal"], J(R"({"normalIdx": 2, "coin": 0, "jackpot": true})"));
  EXPECT_EQ(win["normalReel"].Size(), std::size(kLinkCoinWheel));
  EXPECT_EQ(win["normalReel"][1]["coin"], kLinkCoinWheel[1] * kLines * lineBet);
  EXPECT_EQ(win["normalReel"][2]["jackpot"], true);
  EXPECT_EQ(win["jackpot"], J(R"({"jackpotIdx": 0, "type": "GRAND", "coin": 1000000000})"));
  EXPECT_EQ(win["jackpotReel"].Size(), std::size(kLinkJackpotWheel));

  // The prize is booked at its claim, not with the spin.
  const Coins afterSpin = CoinsBooked();
  client.Claim(win["inboxID"]);
  EXPECT_EQ(CoinsBooked(), afterSpin + kGroupGrand);
  // An arranged win is used up by one spin.
  EXPECT_FALSE(Send("spin", kEdition)["linkjackpot"].Has("winInfo"));
}

TEST_F(LinkJackpotTest, ACoinEntryPaysItsTotalBetsAndHasNoJackpotWheel) {
  // Entry 4 pays coins, so the jackpot index that is passed along has no effect on the answer.
  Deal(4, 0);
  const Json win = Send("spin", kEdition)["linkjackpot"]["winInfo"];
  EXPECT_EQ(win["normal"]["coin"], kLinkCoinWheel[4] * kLines * lineBet);
  EXPECT_FALSE(win.Has("jackpot"));
  EXPECT_FALSE(win.Has("jackpotReel"));
}

}  // namespace
}  // namespace lumora::sandbox
