/*
 * Checks the VIP popup's texts and its benefits table, along with the multiplier text of the
 * congratulation popup. OpenWith prepares the status answer with a grade, points and the ladder of
 * minimum points, and then opens the popup afresh. The table is checked by its horizontal offset,
 * which moves by 150 for each grade.
 */
#include "account/vip/vip_popup_congrat.h"
#include "platform/ui/button.h"
#include "tests/account/account_test.h"

namespace lumora {
namespace {

TEST(VIPPopupCongrat, WritesMultipliersWithOneDecimal) {
  // 1.25 is an exact half and goes up to 1.3, where rounding to even would give 1.2. Below 1 the
  // leading zero is dropped.
  const std::pair<float, const char*> cases[] = {
      {1.5f, "x1.5"}, {2, "x2.0"}, {0.5f, "x.5"}, {1.25f, "x1.3"}, {10, "x10.0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(VIPPopupCongrat::MultiplierText(value), text);
}

class VipTest : public AccountTest {
 protected:
  void OpenWith(int grade, int points, JsonArray ladder) {
    Popups().CloseAll();
    RunFor(1);
    m_network.Answer(
        "user/vipstatus",
        JsonObject{{"vipGrade", grade}, {"vipPoint", points}, {"minVIPPoints", ladder}});
    Popups().OpenVIP();
    RunFor(1);
  }
  // Works only while the VIP popup is open, as the result is dereferenced without a check.
  static Node& Benefits(const std::string& path) {
    return *Popups().GetPopup(PopupType::VIP)->GetNode().Find("Content/Dialog/Benefits/" + path);
  }
  static float TableX() { return Benefits("Table/Content").AnchoredPosition().x; }
};

TEST_F(VipTest, SaysWhatTheNextGradeNeeds) {
  EnterLobby();
  // The ladder starts with grade 1, so the fourth entry is what grade 3 needs next: 5000 - 1200 =
  // 3800. Entries may be numbers or strings.
  OpenWith(3, 1200, {0, 500, "1000", "5000", 9000});
  EXPECT_TRUE(FindText("1,200"));
  EXPECT_TRUE(FindText("3800 pts."));
  EXPECT_TRUE(FindText("PLATINUM"));

  // With no entry for the next grade the last one counts: 2000 - 1200 = 800.
  OpenWith(3, 1200, {0, 2000});
  EXPECT_TRUE(FindText("800 pts."));
  for (const JsonArray& ladder : {JsonArray{0, 1, 2, 3}, JsonArray{}}) {
    OpenWith(3, 1200, ladder);
    // The bracket ensures that the number is exactly 0, since "0 pts." is also the end of "3800
    // pts.".
    EXPECT_TRUE(FindText(">0 pts."));
  }
}

TEST_F(VipTest, TheTableOpensAtThePlayersGradeAndShowsTheTopGradeOnlyToItsMembers) {
  EnterLobby();
  OpenWith(2, 200, {});
  ClickText("BENEFITS");
  RunFor(1);
  EXPECT_FLOAT_EQ(TableX(), -150);
  EXPECT_FALSE(Benefits("Table/Content/VVIP").IsActiveSelf());
  EXPECT_TRUE(Benefits("Table/Content/SILVER/Mine").IsActiveSelf());
  Click(Benefits("Prev"));
  RunFor(1);
  EXPECT_FLOAT_EQ(TableX(), 0);
  EXPECT_FALSE(Benefits("Prev").Get<Button>()->Interactable());
  // Five steps of 150 would reach -750, but with the top grade hidden the table stops at -600.
  for (int press = 0; press < 5; ++press) {
    Click(Benefits("Next"));
    RunFor(0.5);
  }
  EXPECT_FLOAT_EQ(TableX(), -600);
  EXPECT_FALSE(Benefits("Next").Get<Button>()->Interactable());

  OpenWith(10, 2'000'000, {});
  EXPECT_TRUE(FindText("Dear."));
  Shot("vip-top-grade");
  ClickText("BENEFITS");
  RunFor(1);
  EXPECT_TRUE(Benefits("Table/Content/VVIP/Mine").IsActiveInScene());
  // The visible top grade adds one more column to the range.
  EXPECT_FLOAT_EQ(TableX(), -750);
}

TEST_F(VipTest, AFailedQueryLeavesNothingOpen) {
  EnterLobby();
  m_server.RefuseNext("user/vipstatus", "query");
  Popups().OpenVIP();
  ExpectSettled();
  EXPECT_FALSE(Popups().IsAnyOpened());
}

}  // namespace
}  // namespace lumora
