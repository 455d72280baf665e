/*
 * Shares wins and stamps to the feed and checks that the caller is always told to go on. A
 * connected player's share first asks the server for a link and then posts it, while a guest's
 * share skips both. Two counters record posts and go-ons.
 */
#include "app/core/sharing/share_feed.h"

#include <gmock/gmock.h>

#include "app/net/facebook/my_fb.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "tests/support/client_test.h"

namespace lumora {
namespace {

using ShareFeed::FeedType;

class ShareFeedTest : public ClientTest {
 protected:
  void SetUp() override { LogIn(); }

  void ConnectFacebook() {
    auto& facebook = Local<LocalFacebook>();
    MyFB::Init();
    RunFor(0.5);
    facebook.LogIn({}, {});
    ASSERT_TRUE(RunUntil(MyFB::IsLogin));
    facebook.onCall.Subscribe(this, [this](std::string_view call, std::string_view) {
      if (call == "ShareToFeed") ++m_posts;
    });
  }
  Callback<bool> CountsGoOns() {
    // Adding the bool counts only calls that pass true.
    return {this, [this](bool goOn) { m_goOns += goOn; }};
  }

  int m_posts = 0;
  int m_goOns = 0;
};

TEST_F(ShareFeedTest, AGuestGoesOnAtOnce) {
  ShareFeed::Share(FeedType::SlotBigWin, 500, CountsGoOns());
  // Checked before any time runs, so the callback must come from within Share itself.
  EXPECT_EQ(m_goOns, 1);
  RunFor(1);
  EXPECT_EQ(m_network.Count("share/feed"), 0);
}

TEST_F(ShareFeedTest, TheServersLinkIsPosted) {
  ConnectFacebook();
  ShareFeed::Share(FeedType::SlotMegaWin, 500, CountsGoOns());
  ShareFeed::Share(FeedType::StampStage, 3, -1, CountsGoOns());
  RunFor(1);
  EXPECT_EQ(m_posts, 2);
  EXPECT_EQ(m_goOns, 2);

  const std::vector<Json> sent = m_network.Sent("share/feed");
  EXPECT_EQ(sent.at(0)["type"].AsString(), "megawin");
  EXPECT_EQ(sent.at(0)["winAmount"].AsInt(), 500);
  EXPECT_EQ(sent.at(1)["stampStage"].AsInt(), 3);
  // The group of -1 passed above is left out of the request.
  EXPECT_FALSE(sent.at(1).Has("stampGroup"));
}

TEST_F(ShareFeedTest, WithoutALinkTheCallerStillGoesOn) {
  ConnectFacebook();
  m_network.Answer("share/feed", JsonObject{{"link", ""}});
  m_network.Disturb("share/feed", Trouble::Silence);
  ShareFeed::Share(FeedType::SlotJackpot, 1, CountsGoOns());
  ShareFeed::Share(FeedType::SlotJackpot, 2, CountsGoOns());
  RunFor(1);
  // Stopping the requests releases a share that still waits for its answer. Both callers then go
  // on, though nothing was posted.
  Requests().StopAllSend();
  RunFor(1);
  EXPECT_EQ(m_posts, 0);
  EXPECT_EQ(m_goOns, 2);
}

}  // namespace
}  // namespace lumora
