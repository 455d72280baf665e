/*
 * Checks the way from launch to the lobby: version check, bundles, login and product list, with
 * failures at each of these steps. The test network disturbs or replaces single answers, while the
 * sandbox server supplies the rest. A failed step should end in the "NETWORK ERROR" alert, from
 * which RECONNECT starts over, and ExpectAlertThenReconnect checks that path. Several tests
 * silence a later request on purpose, which holds the login at a known point while they look at
 * its state.
 */
#include "app/core/login/login_scene.h"
#include "app/core/requests/predefined_spin_state.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/framework/settings/project_info.h"
#include "app/net/mobile/firebase_manager.h"
#include "app/net/social/facebook_login.h"
#include "app/net/social/my_sns.h"
#include "app/net/user/save_data.h"
#include "app/net/user/user.h"
#include "platform/scene/clock.h"
#include "tests/support/client_test.h"
#include "tests/support/screenshot.h"

namespace lumora {
namespace {

class LoginTest : public ClientTest {
 protected:
  // Needs a login that is failing or about to. The network is healed before the click, as the new
  // attempt would otherwise meet the same trouble. A failed ASSERT leaves only this helper, not
  // the test.
  void ExpectAlertThenReconnect(std::string_view message) {
    ASSERT_TRUE(WaitForText("NETWORK ERROR"));
    EXPECT_TRUE(FindText(message)) << message;
    m_network.Heal();
    ClickText("RECONNECT");
    ASSERT_TRUE(WaitForScene("Lobby"));
    // Reaching the lobby is not enough: the client must also hold the server's balance.
    EXPECT_EQ(User::Me().Coin.Get(), m_server.GetBalance().coins);
  }

  static Json Version(const char* app, const char* bundle) {
    return JsonObject{{"appVersion", app}, {"bundleVersion", bundle}};
  }
};

TEST_F(LoginTest, RunsThroughToTheLobby) {
  Launch();
  RunFor(1.5);
  Shot("login");
  ASSERT_TRUE(WaitForScene("Lobby"));

  EXPECT_TRUE(VeskScene::IsDoneLoadScene());
  EXPECT_EQ(User::Me().Coin.Get(), m_server.GetBalance().coins);
  EXPECT_EQ(Clock::TargetFrameRate(), 30);
  // Requests that must not be repeated within one clean start.
  for (const char* once : {"login", "pay/product", "lobby/start", "user/device", "/icons"})
    EXPECT_EQ(m_network.Count(once), 1) << once;
  const Json event = m_network.Sent("hi/eventappevent").at(0);
  EXPECT_EQ(event["event"], "advertising_id");
  // The event's data is a JSON text inside the JSON body, so it is parsed a second time.
  EXPECT_TRUE(Json::Parse(event["data"].AsString())->Has("adid"));
}

TEST_F(LoginTest, ASecondStartIsTheSamePlayerWithCachedBundles) {
  LogIn();
  const std::string player = User::Me().UserID;
  EXPECT_NE(player, "0");
  // From here on the counts cover the second start alone.
  m_network.ForgetSent();

  LogIn();
  EXPECT_EQ(m_network.Sent("login").at(0)["userid"], player);
  EXPECT_EQ(User::Me().UserID, player);
  // No download of either bundle means that both came from the cache.
  EXPECT_EQ(m_network.Count("/icons") + m_network.Count("/popup_builtin"), 0);
}

TEST_F(LoginTest, TheVersionCheckIsTriedThreeTimes) {
  // Two failures leave the third and last try to succeed.
  m_network.Disturb("version.php", Trouble::Unreachable, 2);
  LogIn();
  EXPECT_EQ(m_network.Count("version.php"), 3);

  m_network.ForgetSent();
  m_network.Disturb("", Trouble::Unreachable, TestNetwork::kAlways);
  Launch();
  ASSERT_TRUE(WaitForText("NETWORK ERROR"));
  RunFor(1);
  Shot("login_no_server");
  EXPECT_EQ(m_network.Count(""), 3);
  // Without a server answer there is no code to show, only the message checked below.
  EXPECT_FALSE(FindText("ERROR CODE"));
  ExpectAlertThenReconnect("Fail version. message: Could not connect");
}

TEST_F(LoginTest, EveryFailedStepEndsInTheAlertAndReconnects) {
  // Several kinds of trouble hit the same step, because an unreachable server, an unreadable
  // answer and a wrong key fail at different points.
  const struct {
    const char* what;
    Trouble trouble;
    const char* message;
  } cases[] = {
      {"Lumora_1/Lumora_1", Trouble::Unreachable, "RECONNECT"},
      {"/popup_builtin", Trouble::Garbage, "RECONNECT"},
      {"version.php", Trouble::Garbage, "Fail version."},
      {"login", Trouble::Unreachable, "ERROR CODE: 12010"},
      {"login", Trouble::Garbage, "ERROR CODE"},
      {"login", Trouble::WrongKey, "ERROR CODE"},
      {"login", Trouble::GarbageInside, "ERROR CODE"},
      {"pay/product", Trouble::Unreachable, "ERROR CODE: 12010"},
  };
  for (const auto& [what, trouble, message] : cases) {
    SCOPED_TRACE(what);
    // Bundles cached by an earlier pass would not be requested again, and the trouble meant for
    // them would never occur.
    files::Remove(m_dataFolder.Path() + "/cache");
    m_network.Disturb(what, trouble, TestNetwork::kAlways);
    Launch();
    ExpectAlertThenReconnect(message);
  }
}

TEST_F(LoginTest, ARetryListensToPushAndTheProfileOnlyOnce) {
  // The launch and the first retry fail, and the second retry gets no answer. The login has then
  // run three times and stands still, so a listener added on every run would show up as several
  // requests.
  m_network.Disturb("pay/product", Trouble::WrongKey, 2);
  m_network.Disturb("pay/product", Trouble::Silence);
  Launch();
  for (int retry = 0; retry < 2; ++retry) {
    ClickText("RECONNECT");
    RunFor(2);
  }
  m_network.ForgetSent();
  FirebaseManager::Instance().OnTokenReceiveEvent.Raise("token");
  // The cast gives null for a login of another type, so it is checked before use.
  const auto facebook = MySNS::GetSNSLogin(SNSType::Facebook).As<FacebookLogin>();
  ASSERT_TRUE(facebook);
  facebook->OnProfileEvent.Raise(FBInfo{.uid = "fb-1", .name = "Zoë"});
  RunFor(1);
  EXPECT_EQ(m_network.Count("user/device"), 1);
  EXPECT_EQ(m_network.Count("user/profile"), 1);
}

TEST_F(LoginTest, AProfileThatCouldNotBeReadStillSendsThePlayersOwn) {
  // Stops the login before its end, so the one profile request counted below comes from the event.
  m_network.Disturb("pay/product", Trouble::Silence);
  Launch();
  RunFor(1);
  m_network.ForgetSent();
  const auto facebook = MySNS::GetSNSLogin(SNSType::Facebook).As<FacebookLogin>();
  ASSERT_TRUE(facebook);
  // An empty value stands for a profile that could not be read.
  facebook->OnProfileEvent.Raise(std::nullopt);
  RunFor(1);
  EXPECT_EQ(m_network.Count("user/profile"), 1);
}

TEST_F(LoginTest, TheVersionListPicksTheBundles) {
  const struct {
    JsonArray list;
    int bundleVersion;
  } cases[] = {
      {{Version("0.9.0", "5"), Version("1.0.0", "7"), Version("2.0.0", "9")}, 7},
      {{Version("1.0.0", "7"), Version("2.0.0", "9")}, 1},
      {{Version("0.9.0", "5"), Version("1.0.0", "soon")}, 1},
      {{}, 1},
  };
  for (const auto& [list, bundleVersion] : cases) {
    m_network.Answer("version.php", JsonObject{{"version", list}});
    // The version check is over by then, so the login can be held here and the lobby need not be
    // loaded for every case.
    m_network.Disturb("login", Trouble::Silence);
    Launch();
    RunFor(1);
    EXPECT_EQ(ProjectInfo::Instance()->AssetBundleVersion(), bundleVersion) << Json(list).Dump();
  }

  // An answer without any list is an error, unlike the empty list above.
  m_network.Answer("version.php", JsonObject{});
  Launch();
  ExpectAlertThenReconnect("version list null");
}

TEST_F(LoginTest, TheVersionCheckSetsTheClientUp) {
  m_network.Answer("version.php", JsonObject{{"version", JsonArray{}},
                                             {"myhttp_request_method", "webrequest"},
                                             {"myload_image_cache_version", 3},
                                             {"appsflyer_enable", "on"},
                                             {"predefined", JsonObject{{"interval", 8}}}});
  LogIn();
  EXPECT_FALSE(MyHTTP::IsUseHttpClient());
  // This and the next two values are not named in the answer, nor is the daily limit below: a
  // setting that is left out does not fail the check.
  EXPECT_EQ(MyHTTP::MYHTTP_RETRY_COUNT(), 1);
  EXPECT_EQ(MyHTTP::MYHTTP_RETRY_DELAY(), 5);
  EXPECT_EQ(MyHTTP::WWW_SPIN_DELAY_THRESHOLD(), 10);
  EXPECT_EQ(SaveData::ImageCacheVersion(), 3);
  EXPECT_TRUE(Root().AF_Enable);
  EXPECT_EQ(Service<PreDefineSpinState>().INTERVAL, 8);
  EXPECT_EQ(Service<PreDefineSpinState>().DAILY_LIMIT, 5);
}

TEST_F(LoginTest, MaintenanceFreezesUntilReconnect) {
  m_server.settings.maintenanceHours = 3;
  Launch();
  ASSERT_TRUE(WaitForText("about 3 hour"));
  RunFor(0.7);
  Shot("login_maintenance");
  ASSERT_TRUE(WaitForText("NETWORK ERROR"));
  // Game time stands still behind the alert, so the click has to work without it. The notice
  // itself has been replaced by the alert.
  EXPECT_EQ(Clock::TimeScale(), 0);
  EXPECT_FALSE(FindText("about 3 hour"));

  ClickText("RECONNECT");
  // The maintenance is still on, so the first reconnect leads back to the notice. It is lifted
  // only now, for the second one.
  ASSERT_TRUE(WaitForText("about 3 hour"));
  m_server.settings.maintenanceHours.reset();
  ExpectAlertThenReconnect("The update we announced has started.");
  // The reconnect must set time going again, or the lobby would stay frozen.
  EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_F(LoginTest, MaintenanceMetOnTheWayBackToTheLoginCanBeLeftToo) {
  LogIn();
  RunFor(1);  // The first heartbeat would announce it too.
  m_server.settings.maintenanceHours = 1;
  Root().LoadLogin();
  ASSERT_TRUE(WaitForText("NETWORK ERROR"));
  m_server.settings.maintenanceHours.reset();
  ExpectAlertThenReconnect("The update we announced has started.");
}

TEST_F(LoginTest, OnlyAnUnknownAccountCostsTheSavedIds) {
  LogIn();
  const std::string player = User::Me().UserID;

  // An answer that lacks what a login needs is a failure, but it says nothing about the account,
  // so both saved ids must survive it.
  m_network.Answer("login", JsonObject{{"balance", 5}});
  Launch();
  ASSERT_TRUE(WaitForText("NETWORK ERROR"));
  EXPECT_EQ(SaveData::EncryptGuestID(), player);
  EXPECT_EQ(SaveData::EncryptUserID(), player);

  // This refusal does concern the account. Both ids are given up, so that the next attempt does
  // not send them again.
  m_server.RefuseNext("login", "", sandbox::ErrorCode::UnknownAccount);
  ClickText("RECONNECT");
  ASSERT_TRUE(WaitForText("ERROR CODE: 16"));
  EXPECT_NE(SaveData::EncryptGuestID(), player);
  EXPECT_NE(SaveData::EncryptUserID(), player);
  ExpectAlertThenReconnect("ERROR CODE: 16");
}

TEST_F(LoginTest, ALobbyThatFailedToPrepareIsLoadedAgain) {
  Launch();
  // Catches the moment when the lobby is the current scene but still preparing. Once the
  // preparation is done, failing it would come too late.
  ASSERT_TRUE(RunUntil([] { return VeskScene::IsLobby() && !Root().SceneYield->IsDone(); }));
  Root().SceneYield->Fail("no lobby today");
  ExpectAlertThenReconnect("no lobby today");
  EXPECT_TRUE(VeskScene::IsDoneLoadScene());
  // Counted over both loads of the lobby.
  EXPECT_EQ(m_network.Count("lobby/start"), 1);
}

// The bar's label is the whole percent, and a half goes up: one bundle in eight is "13 %".
TEST(LoginProgressLabel, GivesTheWholePercentWithHalvesRoundedUp) {
  // 0.125, 0.375 and 0.625 are exact in binary, so they are true halves at 12.5, 37.5 and 62.5.
  // Rounding to even would give 12 and 62 for the first and the last.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0 %"},   {0.125f, "13 %"}, {0.375f, "38 %"}, {0.625f, "63 %"},
      {0.004f, "0 %"}, {0.9f, "90 %"},   {1.0f, "100 %"}};
  for (const auto& [value, label] : cases) EXPECT_EQ(ProgressLabel(value), label) << value;
}

}  // namespace
}  // namespace lumora
