/*
 * Takes purchases from the store's dialog to the server's verdict, using a local store, the
 * sandbox server and a minimal `IAPManager` subclass. A purchase leaves a saved receipt that is
 * sent for checking and removed once the server has given a verdict; a later `Init` sends what is
 * still saved. Replacing `network` loses requests or answers on purpose, and the sandbox's inbox
 * shows how often the player was really paid. `Launch()` logs in first, so `network` may be cut
 * off only afterwards.
 */
#include "app/net/store/iap_manager.h"

#include "app/net/store/saved_receipts.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/device/preferences.h"
#include "platform/services/local/local_services.h"
#include "platform/services/local/local_store.h"
#include "tests/app/net/server_client_test.h"
#include "tests/support/plain_dialog.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

using Conduct = StandIn::Conduct;
using FailType = IAPManager::FailType;

// The least that a subclass must do.
class Checker final : public IAPManager {
 public:
  Checker(Ref<MyHTTP> http, HTTPProtocol protocol)
      : m_http(std::move(http)), m_protocol(protocol) {}
  using IAPManager::_requestID;

 private:
  RequestPtr SendReceipt(const std::string& receipt) override {
    const RequestPtr request = m_http->CreateRequest(m_protocol);
    request->Add("receipt", receipt);
    return m_http->Request(request);
  }
  // Takes the receipt by value because the coroutine is suspended while the request runs and may
  // outlive the caller's string. A request without success ends as `ServerError`; otherwise the
  // verdict goes into `_latestPaymentData`, even when its status is "failed".
  Routine ValidateReceiptToServer(std::string receipt) override {
    const RequestPtr request = SendReceipt(receipt);
    co_await UntilDoneOrAbandoned(request);
    if (!request->IsSuccess()) co_return PurchaseFail(FailType::ServerError, "");
    _latestPaymentData.Status = request->Data["status"].AsString();
    _latestPaymentData.InboxID = static_cast<int>(request->Data["inboxID"].AsInt());
  }
  Routine ValidateReceiptToServer(FBPayResponse) override { co_return; }

  Ref<MyHTTP> m_http;
  HTTPProtocol m_protocol;
};

class IapManagerTest : public ServerClientTest {
 protected:
  void SetUp() override { Launch(); }

  void Launch() {
    LogIn();
    Store().asksFirst = false;
    // The checker holds the current client, so after a restart `StartClient()` has to come before
    // this.
    iap = Node::Create("IAP").Add<Checker>(http, kPay);
  }
  void Init() { iap->Init(2, server.settings.url, {{"coins_1", "coins_2", "withdrawn"}}); }
  static LocalStore& Store() { return Local<LocalStore>(); }

  void StartBuying(const std::string& productId = "coins_1") {
    iap->Purchase({.productid = productId},
                  {this, [this](const PaymentData& data) { outcomes.push_back(data); }});
  }
  // Waits until the manager is idle, then returns the newest outcome; `at` throws if none was ever
  // reported.
  PaymentData Outcome() {
    EXPECT_TRUE(RunUntil([this] { return !iap->IsPurchasing(); }));
    return outcomes.at(outcomes.size() - 1);
  }
  PaymentData Buy(const std::string& productId = "coins_1") {
    StartBuying(productId);
    return Outcome();
  }
  // Asks the server instead of the game, so a receipt credited twice would show up as 2.
  size_t PaidIntoInbox() {
    const RequestPtr inbox = Await(http->Query(http->CreateRequest(kInbox)));
    return std::ranges::count_if(inbox->Data["list"].Items(),
                                 [](const Json& entry) { return entry["scat"] == "pay"; });
  }

  // The process ends between the store's answer and the server's.
  void KillDuringCheckAndStartAgain() {
    Init();
    StartBuying();
    RunFor(1);
    // The store has already let go of the purchase while the game has heard nothing, so the saved
    // receipt is all that is left of it. Clearing the preferences shows that the receipt does not
    // depend on them.
    ASSERT_EQ(Store().consumedCount, 1);
    ASSERT_TRUE(outcomes.empty());
    Service<Preferences>().Clear();
    Restart();
    // Restored before the new client logs in, since the login needs an answer.
    network = toSandbox;
    StartClient();
    RunFor(1);
    Launch();
  }

  Ref<Checker> iap;
  std::vector<PaymentData> outcomes;
};

TEST_F(IapManagerTest, AsksInADialogAndSellsOneThingAtATime) {
  Store().asksFirst = true;
  Init();
  StartBuying();
  const std::string firstRequestID = iap->_requestID;
  // Refused while the first purchase is open, and without an outcome of its own: the test ends
  // with two outcomes, the cancelled one and the bought one.
  StartBuying("coins_2");
  RunFor(0.5);
  Shot("store_dialog");
  Click(PlainDialogButton("Cancel"));
  EXPECT_EQ(Outcome().FailType, FailType::Cancel);
  EXPECT_EQ(PaidIntoInbox(), 0u);

  StartBuying();
  RunFor(0.5);
  Click(PlainDialogButton("Buy"));
  const PaymentData bought = Outcome();
  EXPECT_TRUE(bought.IsSuccess());
  EXPECT_EQ(bought.Status, "completed");
  EXPECT_EQ(bought.ProductInfo.productid, "coins_1");
  EXPECT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(firstRequestID.size(), 32u);
  EXPECT_NE(iap->_requestID, firstRequestID);
  EXPECT_EQ(PaidIntoInbox(), 1u);
  EXPECT_THAT(SavedReceipts::All(), testing::IsEmpty());
}

TEST_F(IapManagerTest, SaysWhyAPurchaseFailed) {
  const auto expectFailure = [](const PaymentData& data, FailType type, const char* message) {
    EXPECT_EQ(data.FailType, type) << message;
    EXPECT_EQ(data.ErrorMessage, message);
  };
  iap->Init(2, "", std::nullopt);
  expectFailure(Buy(), FailType::ClientError, "Not initialized.");
  Store().conduct = Conduct::Fail;
  Init();
  expectFailure(Buy(), FailType::ClientError, "Not initialized.");

  // An entry in `conductOf` overrides the general conduct for that call. Initialisation now
  // succeeds while the purchase still fails, which moves the error from the client to the
  // platform.
  Store().conductOf["Initialize"] = Conduct::Answer;
  Init();
  expectFailure(Buy(), FailType::PlatformError, "PaymentDeclined");
  expectFailure(Buy("unknown"), FailType::ClientError, "product null");
  Store().products[1].isAvailable = false;
  expectFailure(Buy("coins_2"), FailType::ClientError, "product not available");
  Store().conduct = Conduct::Cancel;
  expectFailure(Buy(), FailType::Cancel, "UserCancelled");
  // None of the failures so far may send a receipt to the server.
  EXPECT_EQ(sent.size(), 1u) << "only the login";

  Store().conduct = Conduct::Answer;
  server.RefuseNext("pay/playstore");
  expectFailure(Buy(), FailType::ServerError, "Invalid Error");
}

TEST_F(IapManagerTest, WaitsTenSecondsForASilentStore) {
  Store().conduct = Conduct::StaySilent;
  Init();
  StartBuying();
  // At 9.5 seconds the purchase is still waiting; one more second passes the ten-second limit and
  // ends it.
  RunFor(9.5);
  EXPECT_TRUE(iap->IsPurchasing());
  RunFor(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].ErrorMessage, "Not initialized.");
}

TEST_F(IapManagerTest, AKillBeforeTheServerSeesTheReceiptLosesNothing) {
  // The request is dropped before the sandbox sees it, so nothing is paid until the next `Init`
  // sends the saved receipt again.
  network = [](const HttpRequest&) { return HttpResponse(); };
  KillDuringCheckAndStartAgain();
  EXPECT_EQ(PaidIntoInbox(), 0u);
  Init();
  RunFor(1);
  EXPECT_EQ(PaidIntoInbox(), 1u);
  EXPECT_THAT(SavedReceipts::All(), testing::IsEmpty());
}

TEST_F(IapManagerTest, AKillBeforeTheVerdictArrivesPaysOnce) {
  // The comma runs the sandbox first and then throws its answer away: the server has paid, but the
  // game does not know. The receipt is sent again after the restart, and the inbox must still show
  // one payment.
  network = [this](const HttpRequest& request) { return toSandbox(request), HttpResponse(); };
  KillDuringCheckAndStartAgain();
  Init();
  RunFor(1);
  EXPECT_EQ(PaidIntoInbox(), 1u);
  EXPECT_THAT(SavedReceipts::All(), testing::IsEmpty());
}

TEST_F(IapManagerTest, KeepsAReceiptUntilThereIsAVerdict) {
  Init();
  // A "failed" status is a verdict too, so the receipt is not kept.
  EXPECT_EQ(Buy("withdrawn").Status, "failed");
  EXPECT_THAT(SavedReceipts::All(), testing::IsEmpty());

  network = [](const HttpRequest&) { return HttpResponse(); };
  StartBuying();
  RunFor(1);
  // Ends the pending request so that the purchase finishes with an error. That is no verdict, and
  // neither is the refusal that follows, so the receipt stays until the third `Init` gets it
  // checked.
  http->StopAllSend();
  EXPECT_TRUE(Outcome().IsError());

  network = toSandbox;
  server.RefuseNext("pay/playstore");
  Init();
  RunFor(1);
  EXPECT_EQ(SavedReceipts::All().size(), 1u);
  Init();
  RunFor(1);
  EXPECT_EQ(PaidIntoInbox(), 1u);
}

TEST_F(IapManagerTest, LeavesWithTheStoreWhatItCannotSave) {
  const LogCapture quiet([](LogLevel, std::string_view) {});
  // A file now stands where the receipts would be stored, so saving fails. The purchase still
  // succeeds, but it is not consumed, which leaves the store holding the record.
  files::Write(Service<Host>().PersistentDataFolder() + "/Receipts", "in the way");
  Init();
  EXPECT_TRUE(Buy().IsSuccess());
  EXPECT_EQ(Store().consumedCount, 0);
}

}  // namespace
}  // namespace lumora
