/*
 * Buys the shop's first product against a scripted network, then compares the reported outcome
 * with what reached the inbox. A test sets the network's behaviour first, starts the purchase and
 * then waits for either the outcome or the sent receipt. The outcome is kept in one optional that
 * the purchase callback fills.
 */
#include "app/core/model/lm_model.h"
#include "app/core/purchases/iap_payment_check.h"
#include "platform/services/local/local_services.h"
#include "platform/services/local/local_store.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

using FailType = IAPManager::FailType;

class PaymentCheckTest : public ClientTest {
 protected:
  void SetUp() override { LogIn(); }

  void StartPurchase() {
    // Without this reset a second purchase in the same test would be judged by the outcome of the
    // first.
    m_outcome.reset();
    Local<LocalStore>().asksFirst = false;
    IAPPaymentCheck::Instance().Purchase(
        {.productid = Root().Model->Shop.AllProducts.at(0)},
        {this, [this](const PaymentData& outcome) { m_outcome = outcome; }});
  }

  PaymentData AwaitOutcome() {
    EXPECT_TRUE(RunUntil([this] { return m_outcome.has_value(); }));
    return m_outcome.value_or(PaymentData());
  }

  void AwaitReceipt() {
    // ASSERT_TRUE returns from this helper only, so after a failure the calling test still runs
    // on.
    ASSERT_TRUE(RunUntil([this] { return m_network.Count("pay/playstore") > 0; }));
    Step(2);
  }

  int InboxSize() {
    Await(Requests().QueryInbox());
    return Root().Model->Inbox.IndicateCount.Get();
  }

  std::optional<PaymentData> m_outcome;
};

TEST_F(PaymentCheckTest, ReadsTheServersVerdict) {
  // The inbox id decides only where the status is empty: 5 then means success and 0 a server
  // error. With "failed" an id of 7 changes nothing.
  const struct {
    const char* status;
    int inboxID;
    FailType failType;
  } cases[] = {
      {"completed", 1234, FailType::None},  {"failed", 0, FailType::ServerError},
      {"failed", 7, FailType::ServerError}, {"initiated", 0, FailType::Pending},
      {"", 0, FailType::ServerError},       {"", 5, FailType::None},
  };
  for (const auto& [status, inboxID, failType] : cases) {
    m_network.Answer("pay/playstore", JsonObject{{"status", status}, {"inboxID", inboxID}});
    StartPurchase();
    const PaymentData outcome = AwaitOutcome();
    EXPECT_EQ(outcome.FailType, failType) << status;
    EXPECT_EQ(outcome.Status, status);
    EXPECT_EQ(outcome.InboxID, inboxID);
  }
}

TEST_F(PaymentCheckTest, ALostReplyIsSentAgainAndDeliveredOnce) {
  const int before = InboxSize();
  m_network.Disturb("pay/playstore", Trouble::LostReply);
  StartPurchase();
  EXPECT_TRUE(AwaitOutcome().IsSuccess());
  // The receipt goes out twice, yet the inbox grows by one, so the repeat must not deliver again.
  EXPECT_EQ(m_network.Count("pay/playstore"), 2);
  EXPECT_EQ(InboxSize(), before + 1);
}

TEST_F(PaymentCheckTest, AKillBeforeTheVerdictLosesNothing) {
  for (const bool serverSawIt : {false, true}) {
    const int before = InboxSize();
    m_network.ForgetSent();
    if (serverSawIt) {
      m_network.Delay("pay/playstore", 10);
    } else {
      m_network.Disturb("pay/playstore", Trouble::Silence);
    }
    StartPurchase();
    AwaitReceipt();
    EXPECT_FALSE(m_outcome);

    LogIn();
    EXPECT_EQ(InboxSize(), before + 1);
    // The count of 2 covers the purchase and both logins, so once the first login has delivered,
    // the second must send nothing.
    LogIn();
    EXPECT_EQ(m_network.Count("pay/playstore"), 2);
  }
}

TEST_F(PaymentCheckTest, ASceneChangeReleasesThePurchaseAndTheNextLoginDeliversIt) {
  const int before = InboxSize();
  m_network.Disturb("pay/playstore", Trouble::Silence);
  StartPurchase();
  AwaitReceipt();
  Root().LoadLogin();
  // Leaving for the login scene ends the waiting purchase with Cancel, and the item still arrives
  // with the login that follows.
  EXPECT_EQ(AwaitOutcome().FailType, FailType::Cancel);
  ASSERT_TRUE(WaitForScene("Lobby"));
  EXPECT_EQ(InboxSize(), before + 1);
}

}  // namespace
}  // namespace lumora
