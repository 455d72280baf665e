/*
 * Checks how inbox entries look and read, and what the inbox popup does when they are collected,
 * read or refused. The first two tests call pure functions with literal entries. The fixture's
 * tests put entries into the sandbox server, enter the lobby, open the popup and then act through
 * its texts. They compare the badge count with an earlier reading, so they don't depend on a fixed
 * starting number.
 */
#include "account/inbox/inbox_look.h"
#include "platform/templates/library.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

TEST(InboxLook, FollowsTheCategories) {
  using enum IconInbox::IconType;
  using enum InboxLook::Background;
  // In these rows "pay" gives Purple whatever the category, while the icon mostly comes from the
  // category. For "ttl" the subcategory decides the icon too: Gift with "claim", Letter with
  // "pay".
  const std::tuple<const char*, const char*, InboxLook> cases[] = {
      {"levelup", "", {Gift, Red}},
      {"vault", "pay", {Purchase, Purple}},
      {"coins", "pay", {Gift, Purple}},
      {"luckybox", "reply", {Letter, Red}},
      {"notice", "connectfb", {Facebook, Blue}},
      {"dailyspin", "pay", {DailySpin, Purple}},
      {"vipwheel", "", {VIP, Yellow}},
      {"ttl", "claim", {Gift, Red}},
      {"ttl", "pay", {Letter, Purple}},
  };
  for (const auto& [category, subCategory, look] : cases) {
    EXPECT_EQ(InboxLook::Of({.Category = category, .SubCategory = subCategory}), look) << category;
  }
}

TEST(InboxSummary, ListsTheRewardAndThenTheTimeLeft) {
  // 200,000 seconds are 2.3 days and are shown as 2. The extra bonus of 9 neither gets a part of
  // its own nor is added to the 1,500 coins.
  EXPECT_EQ(InboxSummary(
                {.RemainSeconds = 200'000, .Reward = {.coins = 1500, .gems = 2, .extraBonus = 9}}),
            "<sprite=0> 1,500 <sprite=3> <sprite=1> 2 <sprite=3> 2 Days Left");
  EXPECT_EQ(InboxSummary({.RemainSeconds = 299}), "The bonus will expire soon !!");
}

class InboxTest : public AccountTest {
 protected:
  // The entries are placed before the lobby is entered, so both the badge and the popup start from
  // them.
  void OpenWith(const std::vector<sandbox::InboxEntry>& entries) {
    m_server.Arrange([&](sandbox::Call& call) {
      for (const auto& entry : entries) sandbox::PutInInbox(call, entry);
    });
    EnterLobby();
    Popups().OpenInbox();
    RunFor(1);
  }
  static int Badge() { return Root().Model->Inbox.IndicateCount.Get(); }
};

TEST_F(InboxTest, AnEntryWhoseClaimFailsLeavesAfterTheAlert) {
  OpenWith({{.content = "Only one", .reward = {.coins = 5}}});
  const int badge = Badge();
  m_server.RefuseNext("user/inbox", "claim");
  // The path climbs two levels from the text to reach the button of the same row.
  Click(FindText("Only one")->Find("../../Collect"));
  EXPECT_TRUE(WaitForText("WARNING"));
  // The row has to stay while the alert is open; it goes, and the badge drops, after "ok".
  EXPECT_TRUE(FindText("Only one"));
  ClickText("ok");
  ExpectSettled();
  EXPECT_FALSE(FindText("Only one"));
  EXPECT_EQ(Badge(), badge - 1);
}

TEST_F(InboxTest, CollectAllCreditsAlsoWhenTheQueryAfterItFails) {
  OpenWith({{.content = "First", .reward = {.coins = 5}}, {.reward = {.gems = 2}}});
  m_server.RefuseNext("user/inbox", "query");
  ClickText("COLLECT ALL");
  ClickText("ok");
  ExpectSettled();
  // The refused query would have renewed the list, so the old row is still there to be collected
  // again.
  EXPECT_TRUE(FindText("First"));

  ClickText("COLLECT ALL");
  ExpectSettled();
  EXPECT_FALSE(FindText("First"));
}

TEST_F(InboxTest, NoticesLeadToTheirScreens) {
  OpenWith({{"notice", "connectfb", "Link your account", {.coins = 1'000'000}},
            {"notice", "reply", "We have answered"},
            {"vipreward", "", "Your VIP reward", {.coins = 250'000, .vipPoint = 5}, 200'000},
            {"luckybox", "", "Your lucky box", {.coins = 80'000, .gems = 10}}});
  Shot("inbox-kinds");
  EXPECT_TRUE(FindText("Get Huge Bonuses"));
  const int badge = Badge();
  ClickText("READ");
  EXPECT_FALSE(IsOpen(PopupType::Inbox));
  EXPECT_EQ(Badge(), badge - 1);

  // READ has closed the inbox, so whatever it led to is cleared away and the inbox opened anew for
  // CONNECT.
  RunFor(1);
  Popups().CloseAll();
  Popups().OpenInbox();
  ClickText("CONNECT");
  RunFor(1);
  EXPECT_FALSE(IsOpen(PopupType::Inbox));
  EXPECT_TRUE(IsOpen(PopupType::FBConnect));
}

TEST_F(InboxTest, TheSpareRowsSayComingSoon) {
  EnterLobby();
  const auto bundle = LoadBundle("popup_builtin");
  Node& canvas = BuildCanvas();
  for (const auto& [name, button] :
       {std::pair{"inbox/InboxFBConnection", "Collect"}, {"inbox/InboxTTL", "Read"}}) {
    Node& row = Instantiate(*bundle->Template(name), canvas);
    Click(row.Find(button));
    EXPECT_TRUE(WaitForText("coming soon"));
    row.Destroy();
    // Lets the message fade, or the next row's wait could be met by this row's text.
    RunFor(2);
    EXPECT_FALSE(Popups().IsAnyOpened());
  }
}

}  // namespace
}  // namespace lumora
