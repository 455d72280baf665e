/*
 * Feeds canned replies to the help popup and checks that it closes by itself when there are none
 * and otherwise shows a single answer with its question.
 */
#include "tests/account/account_test.h"

namespace lumora {
namespace {

class NeedHelpPopupTest : public AccountTest {
 protected:
  static Json Reply(const char* answer, const char* question) {
    return JsonObject{{"replydate", "2026-12-01"},
                      {"content", answer},
                      {"talkdate", "2026-11-30"},
                      {"talkbody", question}};
  }
};

TEST_F(NeedHelpPopupTest, ShowsTheLatestReplyOrClosesWithoutOne) {
  EnterLobby();
  m_network.Answer("hi/reply", JsonObject{{"reply", JsonArray{}}});
  Popups().OpenNeedHelp();
  RunFor(2);
  EXPECT_FALSE(IsOpen(PopupType::NeedHelp));
  EXPECT_FALSE(IsOpen(PopupType::Loading));

  // Both replies carry the same dates, so the first in the list is the one expected. Its blank
  // line is expected to go: two line breaks in a row become one.
  m_network.Answer("hi/reply", JsonObject{{"reply", JsonArray{Reply("First\r\n\r\nanswer", "Why?"),
                                                              Reply("Older answer", "How?")}}});
  Popups().OpenNeedHelp();
  EXPECT_TRUE(WaitForText("First\r\nanswer"));
  EXPECT_TRUE(FindText("Why?"));
  EXPECT_TRUE(FindText("YOUR QUESTION"));
  EXPECT_FALSE(FindText("Older answer"));
}

}  // namespace
}  // namespace lumora
