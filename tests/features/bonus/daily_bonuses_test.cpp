/*
 * Tests the bonus popups of the lobby: the hub with its countdowns, the daily ladder, the gifts
 * that a server message opens, and the daily wheel. Each test starts in the lobby, sets the fake
 * network's answer before it opens the popup or taps the button that asks for it, and then reads
 * the labels on the screen. Several answers leave fields out on purpose, to pin down what the
 * player sees then.
 */
#include "features/bonus/daily_bonus/daily_bonus_popup.h"
#include "platform/ui/text.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

class DailyBonusesTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    EnterLobby();
  }

  static Json Parse(std::string_view text) { return Json::Parse(text).value(); }
  // The popup must be open and the path must lead to a node with a Text, as nothing is checked on
  // the way.
  static std::string TextAt(PopupType popup, const std::string& path) {
    return Popups()
        .GetPopup(popup)
        ->GetNode()
        .Find("Content/Dialog/" + path)
        ->Get<Text>()
        ->GetText();
  }
};

TEST_F(DailyBonusesTest, TheHubShowsWholeHoursAndZerosForWhatIsMissing) {
  // 25:01:05. The shared one-second tick may take a second or two off before the hub shows.
  m_network.Answer("bonus/info", Parse(R"({"dailybonus": {"remainSeconds": 90065}})"));
  Popups().OpenBonus();
  // The last digit is left open, so that any time from 25:01:05 down to 25:01:00 will do.
  ASSERT_TRUE(WaitForText("25:01:0"));
  // The answer says nothing of the daily spin, so its countdown must stand at zero.
  EXPECT_EQ(TextAt(PopupType::Bonus, "DailySpin/Unlit/Countdown/Time"), "00:00:00");
  EXPECT_EQ(Root().Model->BonusCount.Get(), 0);
}

TEST_F(DailyBonusesTest, TheLadderTruncatesKeeps64BitsAndSurvivesAShortList) {
  m_network.Answer("bonus/dailybonus", Parse(R"({"claimable": true, "day": 3, "multiplier": 1.5,
    "reward": [{"originCoin": 1}, {"originCoin": 4000000000}, {"originCoin": 10001}]})"));
  Popups().OpenDailyBonus();
  ASSERT_TRUE(WaitForText("X1.5"));
  // Day 2 is 4,000,000,000 times 1.5, more than 32 bits hold; day 3 is 15,001.5 with its half cut
  // off; day 4 lies past the end of the three rewards. With day 3 as the current one, day 2 reads
  // as cleared.
  const std::pair<const char*, const char*> expected[] = {{"Days/Day2/Amount", "6,000,000,000"},
                                                          {"Days/Day3/Amount", "15,001"},
                                                          {"Days/Day4/Amount", "0"},
                                                          {"Days/Day2/Name", "CLEAR"},
                                                          {"Days/Day3/Name", "DAY 3"},
                                                          {"Time", "Collect"}};
  for (const auto& [path, text] : expected) EXPECT_EQ(TextAt(PopupType::DailyBonus, path), text);

  const auto popup = Popups().GetPopup<DailyBonusPopup>(PopupType::DailyBonus);
  // Opening the popup asked the same route, so that request is forgotten and the count below holds
  // only what Collect sends.
  m_network.ForgetSent();
  popup->Collect();
  // No frame runs between the two calls, so the second must be refused before the first is
  // answered.
  popup->Collect();
  ExpectSettled();
  EXPECT_EQ(m_network.Count("bonus/dailybonus"), 1);
}

TEST_F(DailyBonusesTest, AGiftOpensOnlyWithSomethingToGive) {
  struct Case {
    PopupType popup;
    const char* entry;
    const char* shown;  // None when it must not open.
  };
  using enum PopupType;
  // A welcome gift needs both an inbox id and a prize, while a welcome-back bonus opens on coins
  // without an id. The welcome gift lists coins and gems together, but a free gift with both shows
  // only its coins.
  const Case cases[] = {
      {WelcomeGift, R"({"type": "welcomegift", "inboxID": 1, "coins": 1500000, "gems": 50})",
       "<sprite=0>1,500,000  <sprite=1>50"},
      {WelcomeGift, R"({"type": "welcomegift", "inboxID": 1, "gems": 50})", "<sprite=1>50"},
      {WelcomeGift, R"({"type": "welcomegift", "inboxID": 1})", nullptr},
      {WelcomeGift, R"({"type": "welcomegift", "coins": 5})", nullptr},
      {WelcomeBackBonus, R"({"type": "welcomeback", "coins": 5000})", "5,000"},
      {WelcomeBackBonus, R"({"type": "welcomeback", "inboxID": 1})", nullptr},
      {FreeGift, R"({"type": "freegift", "reward": {"gems": 1200}})", "<sprite=1> 1,200"},
      {FreeGift, R"({"type": "freegift", "reward": {"coins": 5000, "gems": 10}})",
       "<sprite=0> 5,000"},
      {FreeGift, R"({"type": "freegift", "reward": {}})", nullptr},
      {LuckyYou, R"({"type": "luckyyou", "coin": 5000})", nullptr},  // Not in the lobby.
  };
  for (const auto& [popup, entry, shown] : cases) {
    SCOPED_TRACE(entry);
    const Json data = Parse(entry);
    Popups().OpenPopupFromServer({.popupType = data["type"].AsString(), .data = data});
    // Gives a popup time to come up, so that one that stays shut has truly been refused.
    RunFor(2);
    ASSERT_EQ(IsOpen(popup), shown != nullptr);
    if (shown) EXPECT_EQ(TextAt(popup, "Reward/Amount"), shown);
    Popups().CloseAll();
    // Lets the popups close, so that the next case, which may use the same type, starts without
    // them.
    RunFor(1);
  }
}

TEST_F(DailyBonusesTest, TheWheelTurnsUntilALateAnswerAndRefusesAnIncompleteOne) {
  Popups().OpenDailySpin();
  ASSERT_TRUE(WaitForText("FREE SPIN"));
  // This answer has the expected fields, but its round and inbox are empty and name no prize.
  m_network.Answer("bonus/dailyspin", Parse(R"({"round": [], "inbox": {}})"), 1, 6);
  ClickText("FREE SPIN");
  ClickText("SKIP");
  RunFor(5);
  // SKIP must not bring up a prize while there is no answer to take it from.
  EXPECT_FALSE(FindText("YOU WON"));
  ASSERT_TRUE(WaitForText("Invalid Json"));
  // The wheel stays open beneath the message and closes only once the player has confirmed it.
  EXPECT_TRUE(IsOpen(PopupType::DailySpin));
  ClickText("OK");
  EXPECT_TRUE(WaitForClose(PopupType::DailySpin));
}

}  // namespace
}  // namespace lumora
