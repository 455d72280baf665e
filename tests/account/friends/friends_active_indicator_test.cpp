/*
 * Checks the presence label of a friend: the text and color for the time since they were last
 * active, and the switch to the online mark.
 */
#include "account/friends/friends_active_indicator.h"

#include "platform/ui/text.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

using FriendsActiveIndicatorTest = UiTest;

TEST_F(FriendsActiveIndicatorTest, NamesTheLargestWholeUnitAndGreysDays) {
  Node& node = BuildCanvas(R"({"extends": "kit/social/presence"})").Child(0);
  const Ref<FriendsActiveIndicator> indicator = node.Get<FriendsActiveIndicator>();
  const Ref<Text> since = node.Find("Since")->Get<Text>();
  // Units round down: 5,400 seconds are an hour and a half and read as 1 hour, 90,000 are 25 hours
  // and read as 1 day. Zero still reads as 1 minute, and gray begins at exactly 86,400.
  const struct {
    int seconds;
    const char* text;
    Color color;
  } cases[] = {{0, "1 Min ago", kWhite},      {60, "1 Min ago", kWhite},
               {120, "2 Mins ago", kWhite},   {90'000, "1 Day ago", kGray},
               {5'400, "1 Hour ago", kWhite}, {7'200, "2 Hours ago", kWhite},
               {86'400, "1 Day ago", kGray},  {172'800, "2 Days ago", kGray}};
  for (const auto& [seconds, text, color] : cases) {
    indicator->Show(false, seconds);
    EXPECT_EQ(since->GetText(), text);
    EXPECT_TRUE(since->GetColor() == color) << seconds;
  }

  indicator->Show(true, 0);
  EXPECT_FALSE(since->GetNode().IsActiveSelf());
  EXPECT_TRUE(node.Find("Online")->IsActiveSelf());
}

}  // namespace
}  // namespace lumora
