/*
 * Drives the rate-us question and the Facebook connect popup through the running client. A rating
 * step opens the popup, looks for its text, clicks an answer if the text came and reports whether
 * it did. The address handed to the host lands in a string, which stays empty until the store is
 * opened.
 */
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/user/lm2_user.h"
#include "platform/device/host.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

class RateUsPopupTest : public ClientTest {
 protected:
  void SetUp() override {
    LogIn();
    Service<Host>().onOpenUrl.Subscribe(this, [this](const std::string& url) { m_page = url; });
  }

  // Whether the question came.
  bool AskAndAnswer(const char* button) {
    const auto popup = Root().Popup->OpenRateUs();
    const bool isAsked = WaitForText("Like this game?", 2);
    if (isAsked) ClickText(button);
    // The popup has to finish even when no question came, so this wait stands outside the
    // condition.
    EXPECT_TRUE(RunUntil([&] { return !popup->keepWaiting(); }));
    RunFor(1);
    return isAsked;
  }

  std::string m_page;
};

TEST_F(RateUsPopupTest, LaterAsksAgainAtTheNextLevelAndARefusalNever) {
  LM2User& me = LM2User::Me();
  me.LevelInfo.Level = 10;
  EXPECT_TRUE(me.IsRateUsLevel() && !me.IsCheckedRateUsLevel());
  EXPECT_TRUE(AskAndAnswer("Later"));
  EXPECT_TRUE(me.IsCheckedRateUsLevel());

  me.LevelInfo.Level = 50;
  EXPECT_TRUE(AskAndAnswer("No, thanks"));
  me.LevelInfo.Level = 100;
  // The refusal at level 50 still holds at level 100, so the button name passed here is not
  // clicked.
  EXPECT_FALSE(AskAndAnswer("Later"));
  EXPECT_FALSE(me.IsCheckedRateUsLevel());
  EXPECT_EQ(m_page, "");
}

TEST_F(RateUsPopupTest, ARatingOpensTheStoreAndEndsTheAsking) {
  EXPECT_TRUE(AskAndAnswer("Rate app"));
  EXPECT_EQ(m_page, "market://details?id=example.lumora.classic");
  EXPECT_FALSE(AskAndAnswer("Later"));
}

using FacebookConnectPopupTest = ClientTest;

TEST_F(FacebookConnectPopupTest, ConnectingClosesIt) {
  LogIn();
  const auto popup = Root().Popup->OpenFBConnect();
  RunFor(1);
  Shot("facebook_connect");
  ClickText("CONNECT");
  EXPECT_TRUE(RunUntil([&] { return !popup->keepWaiting(); }));
}

}  // namespace
}  // namespace lumora
