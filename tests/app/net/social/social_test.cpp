#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/net/facebook/my_fb.h"
#include "app/net/social/facebook_login.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/user.h"
#include "platform/scene/clock.h"
#include "platform/services/local/local_amazon.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_play_games.h"
#include "platform/services/local/local_services.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Conduct = StandIn::Conduct;
using Texts = std::vector<std::string>;

Json J(std::string_view text) { return Json::Parse(text).value(); }

class SocialTest : public PlatformTest {
 protected:
  SocialTest() { Launch(); }

  void Launch() {
    Node::Create("SNS").Add<MySNS>();
    for (StandIn* service : std::initializer_list<StandIn*>{&FB(), &Games(), &Amzn()}) {
      service->onCall.Subscribe(this, [this](std::string_view call, std::string_view detail) {
        // A call without detail still gets the separating space, hence the expected "Init "
        // further down.
        calls.push_back(fmt::format("{} {}", call, detail));
      });
    }
  }
  static LocalFacebook& FB() { return Local<LocalFacebook>(); }
  static LocalPlayGames& Games() { return Local<LocalPlayGames>(); }
  static LocalAmazon& Amzn() { return Local<LocalAmazon>(); }

  // Notes each result with the identity that it came with.
  SNSResultCallback Result() {
    return {this, [this](SNSType type, bool success) {
              heard.push_back(success ? "ok " + MySNS::GetUserInfo(type)->ID : "failed");
            }};
  }
  // Lets one second pass, then hands over the log and leaves it empty, so each call returns just
  // what is new. The second counts towards timeouts under test.
  Texts Heard() {
    RunFor(1);
    return std::exchange(heard, {});
  }
  Texts Link(SNSType type) {
    MySNS::Init(type);
    MySNS::Login(type, Result());
    return Heard();
  }
  Texts StartUp(bool guest, const std::string& id) {
    MySNS::Init(SNSType::Facebook);
    const auto login = MySNS::GetSNSLogin(SNSType::Facebook).As<FacebookLogin>();
    // Subscribed before `Login`, so that the first report is not missed. The prefix shows the form
    // of the report: "guest" for a guest, "answer" when a Facebook answer came along, "id" when
    // there was just an id.
    login->OnLoginEvent.Subscribe(this, [this](bool isGuest, auto& fbID, auto& answer) {
      heard.push_back(fmt::format("{} {}", isGuest ? "guest" : answer ? "answer" : "id", fbID));
    });
    login->OnProfileEvent.Subscribe(this, [this] { heard.push_back("profile"); });
    MySNS::Login(SNSType::Facebook, guest, id, Result());
    return Heard();
  }
  void StartMyFB() {
    Node::Create("FB").Add<MyFB>();
    MyFB::RequestPermission("email");
    Step(3);
  }

  const std::string account = LocalFacebook::AccountId();
  Texts calls;
  Texts heard;
};

TEST_F(SocialTest, TypesWithoutABackEndNeverAnswer) {
  User::Me().SetFBInfo(FBInfo{.uid = "1"});
  // Before `Init` for this type, login and logout do nothing: the callback stays silent and the
  // Facebook info set above survives.
  MySNS::Login(SNSType::Facebook, Result());
  MySNS::Logout(SNSType::Facebook);
  EXPECT_TRUE(User::Me().FBinfo);
  EXPECT_THAT(Link(SNSType::Google), IsEmpty());
  EXPECT_TRUE(MySNS::GetUserInfo(SNSType::Amazon));

  MySNS::Init(SNSType::Amazon);
  // The repeated `Init` must not create a second manager, as the single "CreateManager" entry
  // shows.
  MySNS::Init(SNSType::Amazon);
  MySNS::Login(SNSType::Amazon, true, "1", Result());
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_THAT(calls, ElementsAre(StartsWith("CreateManager")));
  EXPECT_FALSE(MySNS::GetUserInfo(SNSType::Amazon));
}

TEST_F(SocialTest, AGuestStartsWithoutFacebook) {
  // A guest's id is passed on, but the login result is still a failure, and no "LogIn" reaches
  // Facebook.
  EXPECT_THAT(StartUp(true, "7"), ElementsAre("guest 7", "failed"));
  EXPECT_THAT(calls, Not(Contains(StartsWith("LogIn"))));
  EXPECT_TRUE(User::Me().IsGuest());
}

TEST_F(SocialTest, AtStartUpFacebookReportsBeforeTheProfile) {
  // The known id 7 is reported first, and the real account replaces it once Facebook answers. The
  // result arrives ahead of the profile, so "ok " carries no ID yet.
  EXPECT_THAT(StartUp(false, "7"),
              ElementsAre("id 7", "id 7", "answer " + account, "ok ", "profile"));
  EXPECT_THAT(calls, Contains("LogIn public_profile,email"));

  Restart();
  Launch();
  // The session outlives the restart: the account id is now reported without a Facebook answer,
  // and the order of result and profile stays the same.
  EXPECT_THAT(StartUp(false, "7"), ElementsAre("id 7", "id " + account, "ok ", "profile"));
  EXPECT_EQ(User::Me().FBID, account);
}

TEST_F(SocialTest, LinkingFacebookReportsOnceWithTheProfile) {
  // Unlike the start-up login, linking holds back its result until the profile is in, so the ID is
  // already filled.
  EXPECT_THAT(Link(SNSType::Facebook), ElementsAre("ok " + account));
  const FBInfo profile = User::Me().FBinfo.value();
  EXPECT_EQ(MySNS::GetUserInfo(SNSType::Facebook)->Email, profile.email);
  EXPECT_EQ(profile.token, FB().CurrentToken()->text);
  // The profile keeps the access token, but its printed form must leave it out.
  EXPECT_THAT(profile.ToString(), Not(testing::HasSubstr(profile.token)));
  EXPECT_FALSE(User::Me().IsGuest());

  MySNS::Logout(SNSType::Facebook);
  EXPECT_TRUE(User::Me().IsGuest());
}

TEST_F(SocialTest, LinkingFacebookFailsAtWhicheverStepFails) {
  for (const char* step : {"LogIn", "Graph"}) {
    for (const Conduct how : {Conduct::Fail, Conduct::Cancel, Conduct::RefuseToStart}) {
      // Assigning the whole map drops the previous step's conduct, so one step at a time is in
      // trouble. Two steps with three conducts make six runs, each ending in a single "failed".
      FB().conductOf = {{step, how}};
      EXPECT_THAT(Link(SNSType::Facebook), ElementsAre("failed")) << step << static_cast<int>(how);
    }
  }
  EXPECT_THAT(calls, Contains("LogAppEvent [Exception] [FacebookLogin] FB.GetProfile"));

  FB().conductOf.clear();
  // The login itself works here, but an answer with just an id and a name is not enough for a
  // profile. The failed link must also leave Facebook logged out.
  FB().graphAnswers["/me"] = J(R"({"id": "1", "name": "No Picture"})");
  EXPECT_THAT(Link(SNSType::Facebook), ElementsAre("failed"));
  EXPECT_FALSE(FB().IsLoggedIn());
}

TEST_F(SocialTest, ALoginGoesOnAfterFifteenSecondsWithoutInitialisation) {
  FB().conductOf["Init"] = Conduct::StaySilent;
  Link(SNSType::Facebook);
  MyFB::LogAppEvent("too early");
  // `Link` already used one second, so this reaches 14.5 seconds, where neither a login nor the
  // early app event has got through. The second inside `Heard()` then passes the 15-second limit,
  // and the failure arrives.
  RunFor(13.5);
  EXPECT_THAT(calls, ElementsAre("Init "));
  EXPECT_THAT(Heard(), ElementsAre("failed"));
}

TEST_F(SocialTest, PlayGamesAuthenticatesOnlyWhenItHasTo) {
  Games().conduct = Conduct::Cancel;
  EXPECT_THAT(Link(SNSType::GooglePlayGame), ElementsAre("failed"));
  Games().conduct = Conduct::Answer;
  Games().player = {.id = "g1"};
  EXPECT_THAT(Link(SNSType::GooglePlayGame), ElementsAre("ok g1"));
  // A silent back end cannot authenticate, so the second "ok g1" has to come from the player
  // already signed in. Once the player is emptied, the same link fails instead of reusing the old
  // id.
  Games().conduct = Conduct::StaySilent;
  EXPECT_THAT(Link(SNSType::GooglePlayGame), ElementsAre("ok g1"));
  Games().player = PlayGamesPlayer();
  EXPECT_THAT(Link(SNSType::GooglePlayGame), ElementsAre("failed"));
}

TEST_F(SocialTest, AmazonNeverReportsAnEarlierProfile) {
  Amzn().profileBody = R"({"user_id": "a1", "name": "A"})";
  for (const char* step : {"authorize", "getToken", "Get"}) {
    for (const Conduct how : {Conduct::Fail, Conduct::Cancel, Conduct::RefuseToStart}) {
      Amzn().conductOf.clear();
      // Each round first links successfully, so that a profile "a1" exists that could wrongly
      // survive. Clearing the conducts beforehand is what lets this link succeed after the
      // previous round's failure.
      EXPECT_THAT(Link(SNSType::Amazon), ElementsAre("ok a1"));
      Amzn().conductOf[step] = how;
      EXPECT_THAT(Link(SNSType::Amazon), ElementsAre("failed")) << step;
      EXPECT_EQ(MySNS::GetUserInfo(SNSType::Amazon)->ID, "");
    }
  }
  Amzn().conductOf.clear();
  Amzn().profileBody = "<html>";
  EXPECT_THAT(Link(SNSType::Amazon), ElementsAre("failed"));
}

TEST(WaitForFB, TheFirstRuleThatAppliesNamesTheFailure) {
  // The rows follow the order of the rules. The second has both `cancelled` and an error, and the
  // cancellation wins. The last has a permission and expects no message, which the loop reads as
  // success. A missing permission counts as cancelled too.
  const struct {
    FacebookAnswer answer;
    std::string message;
    bool cancelled;
  } cases[] = {
      {std::nullopt, "Null Response", false},
      {FacebookResult{.cancelled = true, .error = "x"}, "Cancelled", true},
      {FacebookResult{.error = "x"}, "x", false},
      {FacebookResult{}, "Empty RawResult", false},
      {FacebookResult{.raw = "{}"}, "No Permission", true},
      {FacebookResult{.raw = "{}", .values = J(R"({"permissions": "email"})")}, "", false},
  };
  for (const auto& [answer, message, cancelled] : cases) {
    WaitForFB call;
    call.Done(answer);
    EXPECT_EQ(call.IsSuccess(), message.empty());
    EXPECT_EQ(call.ErrorMessage(), message);
    EXPECT_EQ(call.Cancelled, cancelled) << message;
  }
  WaitForFB payment;
  // For payments the reason sits inside the raw response: this error code is reported as a
  // cancellation although the `cancelled` flag is not set.
  payment.DonePayment(FacebookResult{.raw = R"({"response": {"error_code": -200}})"});
  EXPECT_EQ(payment.ErrorMessage(), "Cancelled");
}

TEST_F(SocialTest, MyFBAnnouncesLinksAndPausesUnderFacebooksScreen) {
  // When both addresses are present, `url` is used; `targetUrl` serves when it stands alone, as in
  // the deferred link. The direct link is announced first.
  FB().appLink = {.url = "direct", .targetUrl = "ignored"};
  FB().deferredAppLink = {.targetUrl = "target"};
  // Has to be subscribed before `MyFB` starts, because the links are announced during its start.
  MyFB::OnAppLinkEvent().Subscribe(this,
                                   [this](const std::string& link) { heard.push_back(link); });
  StartMyFB();
  EXPECT_THAT(Heard(), ElementsAre("direct", "target"));
  FB().CoverGame(true);
  EXPECT_EQ(Clock::TimeScale(), 0);
  FB().CoverGame(false);
  EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_F(SocialTest, TheWebLoginCallsBackOnceAndThenFetchesTheProfile) {
  Node::Create("FB").Add<MyFB>();
  // Returns what one login reported. A guest gets the given id and no profile. Without an id, the
  // account's own is reported and the profile follows. A given id 7 is reported as it is, though
  // the profile belongs to the account. With `connect` set, the profile is left out.
  const auto logIn = [&](bool guest, const std::string& id, bool connect) {
    MyFB::Login(guest, id, connect,
                {this, [this](bool, auto& fbID, auto&) { heard.push_back(fbID); }},
                {this, [this](const FBInfo& info) { heard.push_back("profile " + info.uid); }});
    return Heard();
  };
  EXPECT_THAT(logIn(true, "7", false), ElementsAre("7"));
  EXPECT_THAT(logIn(false, "", false), ElementsAre(account, "profile " + account));
  EXPECT_THAT(logIn(false, "7", false), ElementsAre("7", "profile " + account));
  EXPECT_THAT(logIn(false, "", true), ElementsAre(account));
}

TEST_F(SocialTest, WalksEveryPageOfFriendsAndGifts) {
  StartMyFB();
  // Friend 1 appears twice, and the later entry with a picture address is the one kept; friend 2
  // has no picture and is not counted. `/page3` has no data and points back to `/page2`, so the
  // walk must stop there or it would circle forever. The gift entry without an id is dropped as
  // well.
  FB().graphAnswers = {
      {"/me/friends", J(R"({"paging": {"next": "/page2"}, "data": [
           {"id": "1", "name": "Old", "picture": {"data": {}}}, {"id": "2", "name": "No Picture"}]})")},
      {"/page2", J(R"({"paging": {"next": "/page3"}, "data": [
           {"id": "1", "name": "New", "picture": {"data": {"url": "u"}}}]})")},
      {"/page3", J(R"({"paging": {"next": "/page2"}})")},
      {"/me/apprequests",
       J(R"({"data": [{"id": "r", "from": {"id": "1"}}, {"message": "no id"}]})")}};
  const RoutineHandle friends = MyFB::GetFBFriends();
  MyFB::GetFBGifts();
  RunFor(1);
  EXPECT_FALSE(friends.IsRunning());
  EXPECT_FALSE(MyFB::Instance().HasFriendsNextUrl());
  EXPECT_EQ(MyFB::FriendCount(), 1);
  EXPECT_EQ(MyFB::Friends().at("1").name, "New");
  EXPECT_EQ(MyFB::GiftCount(), 1);
  // Gifts are keyed by the request's id, "r", while `uid` is the sender's.
  EXPECT_EQ(MyFB::Gifts().at("r").uid, "1");
}

TEST_F(SocialTest, NobodyWaitsForACallThatWasNotMade) {
  StartMyFB();
  calls.clear();
  // Empty lists count as success at once and reach no service, so neither call appears in the log
  // below. Three ids, by contrast, travel in one joined call.
  EXPECT_TRUE(MyFB::SendGift({})->IsSuccess());
  EXPECT_TRUE(MyFB::DeleteRequests({})->IsSuccess());
  MyFB::DeleteRequests({"a", "b", "c"});
  FB().conduct = Conduct::RefuseToStart;
  // Left unset to tell a callback that never came from one that said false. No frame passes before
  // the check, so the refusal must be reported before `ShareFeed` returns.
  std::optional<bool> shared;
  EXPECT_TRUE(MyFB::ShareFeed("Won!", "link", {this, [&](bool ok) { shared = ok; }})->IsDone());
  EXPECT_EQ(shared, false);
  EXPECT_THAT(calls, ElementsAre("Graph /?ids=a,b,c", "LogAppEvent [Exception] FB.FeedShare2"));
}

TEST_F(SocialTest, PaysAndKeepsProfilePictures) {
  StartMyFB();
  Picture picture;
  const Callback<Picture> keep{this, [&](Picture given) { picture = given; }};
  const MyFB::Call payment = MyFB::BuyProductID("coins_1", "request-1");
  MyFB::GetProfilePicture("1", keep);
  Step(2);
  EXPECT_FALSE(picture);
  // The first request has put nothing in `picture` after two steps. The repeated one fills it
  // before returning, with no step in between.
  MyFB::GetProfilePicture("1", keep);
  EXPECT_TRUE(picture);
  EXPECT_TRUE(payment->IsSuccess());
  EXPECT_EQ(payment->PayResp.value().response.request_id, "request-1");
}

}  // namespace
}  // namespace lumora
