/*
 * Checks price texts, the countdown label, inbox claims and store purchases, the last three
 * against a client in the lobby. The fixture turns an awaitable step into a plain value: `Keep`
 * stores its result and `Finish` runs the client until it is there. Tests that must leave a step
 * unfinished start `Keep` themselves and look at the optional afterwards.
 */
#include "account/common/countdown_label.h"
#include "account/common/inbox_claim.h"
#include "account/common/reward_text.h"
#include "account/common/store_purchase.h"
#include "platform/ui/text.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

TEST(PriceText, HasAtMostTwoDecimalsAndNoTrailingZeros) {
  // 1.999 rounds up to 2 and then loses its decimals, while 10 and 100 keep the zeros before the
  // point.
  const std::pair<double, const char*> cases[] = {{4.99, "4.99"}, {2.5, "2.5"}, {10, "10"},
                                                  {100, "100"},   {0, "0"},     {1.999, "2"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(PriceText(amount), text);
}

class FeatureStepsTest : public AccountTest {
 protected:
  template <class T>
  static Routine Keep(Task<T> step, std::optional<T>* result) {
    *result = co_await std::move(step);
  }
  template <class T>
  T Finish(Task<T> step) {
    std::optional<T> result;
    StartRoutine(*this, Keep(std::move(step), &result));
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    // A step that never ends fails the expectation above, and `value()` then throws instead of
    // handing back an empty result.
    return result.value();
  }

  const ProductInfo m_product{.productid = "coins_1"};
};

TEST_F(FeatureStepsTest, ACountdownLabelShowsTheTimeAndEndsOnce) {
  EnterLobby();
  Node& node = Build(R"({"components": {"Text": {}, "CountdownLabel": {"separator": " : "}}})");
  CountdownLabel& label = *node.Get<CountdownLabel>();
  // 6300 is 1 hour and 45 minutes. Hours run past 24: 93789 is 26 hours, 3 minutes and 9 seconds.
  EXPECT_EQ(label.Format(6300), "01 : 45 : 00");
  EXPECT_EQ(label.Format(93789), "26 : 03 : 09");
  label.dropsDays = true;
  // 90061 is one day plus 3661 seconds, and only the 3661 are shown once days are dropped.
  EXPECT_EQ(label.Format(90061), "01 : 01 : 01");

  int ends = 0;
  label.Start(RemainTimeType::LuckyBall, 3, {this, [&] { ++ends; }});
  EXPECT_EQ(node.Get<Text>()->GetText(), "00 : 00 : 03");
  // Runs well past the 3 seconds, so that a second call of the end or a time below zero would
  // show.
  RunFor(8);
  EXPECT_EQ(node.Get<Text>()->GetText(), "00 : 00 : 00");
  EXPECT_EQ(ends, 1);

  label.Start(RemainTimeType::LuckyBall, 3, {this, [&] { ++ends; }});
  label.Stop();
  RunFor(8);
  EXPECT_EQ(ends, 1);
}

TEST_F(FeatureStepsTest, AClaimArrivesAndLeavesNoSpinnerWhenItsScreenIsGone) {
  int id = 0;
  m_server.Arrange([&](sandbox::Call& call) {
    id = sandbox::PutInInbox(call, {.reward = {.coins = 700, .gems = 3}});
  });
  EnterLobby();
  const Coins before = User::Me().Coin.Get();
  // Keeps the claim under way until after the button is destroyed.
  m_network.Delay("user/inbox", 1);
  Node& button = Node::Create("Button");
  std::optional<InboxClaim> claim;
  StartRoutine(button, Keep(CollectInboxEntry(id, button, {.spinner = kUsualSpinner}), &claim));
  EXPECT_TRUE(IsOpen(PopupType::Loading));
  // The routine belongs to the button and ends with it, so `claim` stays empty; the coins must
  // arrive and the spinner must close all the same.
  button.Destroy();

  ExpectSettled();
  EXPECT_FALSE(claim);
  EXPECT_EQ(User::Me().Coin.Get(), before + 700);
}

TEST_F(FeatureStepsTest, AFailedPurchaseIsReportedByItsType) {
  EnterLobby();
  const auto expectReport = [&](PaymentFailType type, const char* text,
                                PurchaseOptions options = {}) {
    EXPECT_EQ(Finish(BuyFromStore(m_product, options)).payment.FailType, type);
    RunFor(1);
    // A null text means that no popup at all may be open.
    EXPECT_EQ(Popups().IsAnyOpened(), text != nullptr);
    if (text) EXPECT_TRUE(FindText(text)) << text;
    // Each case has to start without popups, or the next check would see this one's.
    Popups().CloseAll();
    RunFor(1);
  };

  LocalStore& store = Local<LocalStore>();
  store.conduct = StandIn::Conduct::Cancel;
  expectReport(PaymentFailType::Cancel, nullptr);
  expectReport(PaymentFailType::Cancel, "Cancel", {.reportsCancel = true});
  store.conduct = StandIn::Conduct::Fail;
  expectReport(PaymentFailType::PlatformError, "We ran into a problem");

  store.conduct = StandIn::Conduct::Answer;
  m_network.Answer("pay/playstore", JsonObject{{"status", "initiated"}});
  expectReport(PaymentFailType::Pending, "having some delays");
  m_server.RefuseNext("user/inbox", "claim");
  expectReport(PaymentFailType::ServerError, "ServerError");
  // A fault that the caller finds in the reward is reported under the same type, but in the
  // caller's own words.
  expectReport(PaymentFailType::ServerError, "no spins",
               {.findFault = [](const InboxReward&) { return "no spins"; }});
}

TEST_F(FeatureStepsTest, APurchaseDuringAnotherEndsAtOnceAndTheClientCanBeKilledInOne) {
  EnterLobby();
  // The store never answers, which keeps the first purchase open while the second one is tried.
  Local<LocalStore>().conduct = StandIn::Conduct::StaySilent;
  std::optional<StorePurchase> first;
  StartRoutine(Root(), Keep(BuyFromStore(m_product), &first));
  EXPECT_EQ(Finish(BuyFromStore(m_product)).payment.FailType, PaymentFailType::Cancel);
  EXPECT_TRUE(IsOpen(PopupType::Loading));

  // Entering the lobby again with the first purchase unanswered must leave no spinner, and
  // counters that match the ledger.
  EnterLobby();
  ExpectSettled();
}

}  // namespace
}  // namespace lumora
