/*
 * Checks the shop, its timed bonus, the first purchase offer and the text that lists a received
 * reward. The fixture opens the popups through the popup manager, and the tests then drive them by
 * their visible texts. Answers come from the sandbox server or, where exact figures matter, from
 * SmallShop through the test network. Refusals and delays are set just before the step they should
 * hit, because the same request may also be used in opening the shop.
 */
#include "account/shop/purchase_alert_popup.h"
#include "account/shop/shop_normal_item.h"
#include "app/core/countdown/remain_time_checker.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

TEST(PurchaseAlertPopup, ListsWhatWasReceived) {
  const InboxReward all{.coins = 1200, .gems = 5, .vipPoint = 7, .count = 4, .extraBonus = 30};
  // The lines run coins, extra bonus, gems, VIP points, which is not the order of the fields. The
  // count of 4 is left out for "Normal" and comes last for "Bingo".
  const std::string lines = "<sprite=0> 1,200\n<sprite=9> 30\n<sprite=1> 5\n<sprite=2> 7";
  EXPECT_EQ(PurchaseAlertPopup::GetRewardText("Normal", all), lines);
  EXPECT_EQ(PurchaseAlertPopup::GetRewardText("Bingo", all), lines + "\n<sprite=8> 4");
  EXPECT_EQ(PurchaseAlertPopup::GetRewardText("DailySpin", {.count = 7}), "<sprite=8> 7");
  EXPECT_EQ(PurchaseAlertPopup::GetRewardText("Bingo", {}), "");
}

TEST(ShopNormalItem, RoundsThePriceToEvenAndNeverToZero) {
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. 0.49 would round to 0 and -3
  // is negative; both are raised to 1, which keeps the price usable as a divisor.
  const std::pair<double, Coins> cases[] = {{0.49, 1}, {2.5, 2}, {3.5, 4}, {9.99, 10}, {-3, 1}};
  for (const auto& [amount, dollars] : cases)
    EXPECT_EQ(ShopNormalItem::RoundAmount(amount), dollars);
}

class ShopTest : public AccountTest {
 protected:
  // A failed ASSERT returns from this helper only, and the calling test goes on.
  void OpenShop() {
    Popups().OpenShop();
    ASSERT_TRUE(WaitForText("COIN SHOP"));
    // Long enough for the rows to finish counting up, which the multiplier test expects within a
    // second.
    RunFor(1.5);
  }
  // The newcomer setting has to be in place before the lobby is entered.
  void OpenOffer() {
    m_server.settings.newcomer = sandbox::Newcomer::New;
    EnterLobby();
    Popups().OpenFirstPurchase();
    ASSERT_TRUE(WaitForText("WELCOME OFFER"));
  }
  // A shop of one package, with a bonus that is far off.
  static Json SmallShop() {
    return *Json::Parse(R"({"multiplier": 2, "shopBonus": {"remainSeconds": 5000}, "tab": [
        {"type": 0, "list": [{"productID": "coins_1", "coins": 9000, "amount": 2.5, "tag": "best"}]}]})");
  }
};

TEST_F(ShopTest, ARowCountsUpByTheVipMultiplier) {
  EnterLobby();
  m_network.Answer("pay/coinshop", SmallShop());
  Popups().OpenShop();
  // The 9,000 coins already contain the multiplier of 2, so the count starts at 9,000 / 2 = 4,500.
  // The price of 2.5 rounds to 2 dollars, which gives 2,250 per dollar at the start and 4,500 at
  // the end.
  ASSERT_TRUE(WaitForText("4,500"));
  EXPECT_TRUE(FindText("2,250 per"));
  EXPECT_TRUE(FindText("$ 2.5"));
  EXPECT_TRUE(FindText("BEST VALUE"));
  EXPECT_FALSE(FindText("MOST POPULAR"));
  EXPECT_TRUE(WaitForText("9,000", 1));
  EXPECT_TRUE(FindText("4,500 per"));
}

TEST_F(ShopTest, OpensOnTheServersTabWhereThereIsOne) {
  EnterLobby();
  // SmallShop's single tab has type 0. Its list is shown for the indexes 0 and 2, but not for 7.
  for (const auto& [tabIndex, showsList] : {std::pair{2, true}, {7, false}, {0, true}}) {
    m_network.Answer("pay/coinshop", SmallShop().Set("tabIndex", tabIndex));
    OpenShop();
    EXPECT_EQ(static_cast<bool>(FindText("$ 2.5")), showsList) << tabIndex;
    EXPECT_FALSE(FindText("🔥 SALE"));
    Popups().CloseAll();
    RunFor(1);
  }
}

TEST_F(ShopTest, ClosesWhenItsQueryFailsOrATabIsEmpty) {
  EnterLobby();
  m_server.RefuseNext("pay/coinshop");
  Popups().OpenShop();
  ExpectSettled();
  EXPECT_FALSE(Popups().IsAnyOpened());

  m_network.Answer("pay/coinshop", SmallShop());
  OpenShop();
  // SmallShop has no products for this tab, so the popup reports the empty list and closes by
  // itself.
  ClickText("HIGH ROLLER");
  EXPECT_TRUE(WaitForText("empty product list"));
  EXPECT_TRUE(WaitForClose(PopupType::Shop));
}

TEST_F(ShopTest, CreditsAPurchaseWhoseRefreshFails) {
  EnterLobby();
  OpenShop();
  const Coins before = User::Me().Coin.Get();
  // Set after the shop has opened, so the refusal meets the refresh that follows the purchase and
  // not the opening query.
  m_server.RefuseNext("pay/coinshop");
  ClickText("$ 1.99");
  ClickText("OK");
  ExpectSettled();
  EXPECT_GT(User::Me().Coin.Get(), before);
  EXPECT_FALSE(Popups().IsAnyOpened());
}

TEST_F(ShopTest, CreditsTheBonusWhenClosedBeforeItsAnimation) {
  for (const char* slowStep : {"user/inbox", "pay/offer"}) {
    // Makes the bonus due again, since the first pass has already claimed it.
    m_server.Arrange([](sandbox::Call& call) { call.player.State("shopBonusDue") = 0; });
    EnterLobby();
    OpenShop();
    const Coins before = User::Me().Coin.Get();
    // The step takes 2 seconds and the popup is closed after 1, so the close falls in the middle
    // of the claim.
    m_network.Delay(slowStep, 2);
    ClickText("COLLECT");
    RunFor(1);
    Popups().CloseAll();
    ExpectSettled();
    EXPECT_GT(User::Me().Coin.Get(), before) << slowStep;
  }
}

TEST_F(ShopTest, RefreshesTheBonusOnceWhenItsCountdownIsOverOrMissing) {
  EnterLobby();
  m_network.Answer("pay/coinshop", SmallShop().Set("shopBonus", JsonObject{}), 5);
  OpenShop();
  RunFor(3);
  // One query opened the shop and one refreshed it. The refreshed answer has no countdown either,
  // and must not lead to a third.
  EXPECT_EQ(m_network.Count("pay/coinshop"), 2);
  EXPECT_TRUE(FindText("00 : 00 : 00"));
  Popups().CloseAll();
  RunFor(1);

  m_network.Heal();
  // Opening the shop uses up at least 1.5 of the 4 seconds, so the button is still missing at
  // first and appears within the next 6.
  m_network.Answer("pay/coinshop", SmallShop().Set("shopBonus", JsonObject{{"remainSeconds", 4}}));
  OpenShop();
  EXPECT_FALSE(FindText("COLLECT"));
  EXPECT_TRUE(WaitForText("COLLECT", 6));
}

// A claim hides the info box without closing it, so the question's next tap closes what is hidden
// and the one after opens it.
TEST_F(ShopTest, TheInfoBoxHiddenByAClaimOpensAtTheSecondTap) {
  constexpr const char* kInfo = "YOUR VIP GRADE";
  const auto question = [] { return FindText("NEXT IN")->Find("../Question"); };
  // The 8 seconds must outlast entering the lobby and opening the shop, or "NEXT IN" would be gone
  // before the first tap.
  m_server.Arrange([](sandbox::Call& call) { call.player.State("shopBonusDue") = call.Now() + 8; });
  EnterLobby();
  OpenShop();
  ASSERT_TRUE(FindText("NEXT IN"));
  Click(question());
  EXPECT_TRUE(FindText(kInfo));
  ASSERT_TRUE(WaitForText("COLLECT", 10));
  ClickText("COLLECT");
  // The new countdown brings back the "NEXT IN" label, from which the question is looked up on
  // every call.
  ASSERT_TRUE(WaitForText("07 : 59"));
  EXPECT_FALSE(FindText(kInfo));

  Click(question());
  RunFor(0.5);
  EXPECT_FALSE(FindText(kInfo));
  Click(question());
  EXPECT_TRUE(FindText(kInfo));
}

TEST_F(ShopTest, AFailedBonusClaimWarnsAndClosesTheShop) {
  EnterLobby();
  OpenShop();
  m_server.RefuseNext("bonus/shopbonus", "claim");
  ClickText("COLLECT");
  EXPECT_TRUE(WaitForText("WARNING"));
  ClickText("OK");
  ExpectSettled();
  EXPECT_FALSE(Popups().IsAnyOpened());
}

TEST_F(ShopTest, TheOfferDoesNotOpenUnlessItStands) {
  EnterLobby();
  // Either condition alone keeps the popup shut: an offer without time left, or time left without
  // an offer.
  for (const auto& [offered, seconds] : {std::pair{true, 0}, {false, 60}}) {
    m_network.Answer("pay/firstpurchase",
                     JsonObject{{"offered", offered}, {"remainSeconds", seconds}});
    Popups().OpenFirstPurchase();
    ExpectSettled();
    EXPECT_FALSE(Popups().IsAnyOpened());
  }
}

TEST_F(ShopTest, TheOfferClosesAtItsEndButWaitsForAPurchase) {
  OpenOffer();
  const Coins before = User::Me().Coin.Get();
  // Keeps the purchase pending for 5 seconds, well past the end of the offer, which is set to 1
  // second below.
  m_network.Delay("user/inbox", 5);
  ClickText("$ 1.99");
  RunFor(1);
  Root().Model->TimeChecker->Set(RemainTimeType::FirstOffer, 1);
  Await(Requests().QueryOffer());
  RunFor(3);
  EXPECT_TRUE(IsOpen(PopupType::FirstPurchase));

  ClickText("OK");
  ExpectSettled();
  EXPECT_EQ(User::Me().Coin.Get(), before + 12'000'000);
  EXPECT_FALSE(IsOpen(PopupType::FirstPurchase));
}

TEST_F(ShopTest, AnOfferThatEndedDuringAFailedPurchaseClosesAfterIt) {
  OpenOffer();
  m_network.Answer("pay/playstore", JsonObject{{"status", "failed"}}, 1, 4);
  ClickText("$ 1.99");
  Root().Model->TimeChecker->Set(RemainTimeType::FirstOffer, 1);
  // At 3 seconds the offer is over but the purchase is still pending, so the popup stays. After 6
  // seconds the purchase has failed and the popup is gone.
  RunFor(3);
  EXPECT_TRUE(IsOpen(PopupType::FirstPurchase));
  RunFor(3);
  EXPECT_FALSE(IsOpen(PopupType::FirstPurchase));
}

}  // namespace
}  // namespace lumora
