/*
 * Exercises how the sandbox handles requests apart from the slot games: players and devices,
 * malformed and repeated requests, rollback, compression, content files and popups. A small
 * feature registered here credits coins and counts its calls, so that a test can see whether a
 * request was booked, from the balance, the ledger and the "piggy" field of the summary. Most
 * requests go through the fixture's client; those that must be altered or repeated are composed
 * first and handed to the server directly.
 */
#include "platform/base/files.h"
#include "sandbox/core/features.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/inbox.h"
#include "tests/sandbox/sandbox_test.h"

namespace lumora::sandbox {

// A feature that lives in this file alone.
LUMORA_SANDBOX_FEATURE(PiggyBank) {
  // Credits and counts before it refuses or throws, so that a failing request has changes to undo.
  // With the checks first, the rollback test would prove nothing.
  features.Serve("test/piggy", "fill", [](Call& call) {
    call.player.Credit("piggy", {100});
    call.player.State("piggy") = call.player.State("piggy").AsInt() + 1;
    if (call.body["refuse"].AsBool()) Refuse(ErrorCode::RequestsExceeded, "Full.");
    if (call.body["crash"].AsBool()) throw std::runtime_error("Broken.");
  });
  features.OnSummary([](Call& call) { call.answer.Set("piggy", call.player.State("piggy", 0)); });
}

namespace {

constexpr Coins kVeteranCoins = 1'000'000'000;
const JsonObject kFill{{"action", "fill"}};

TEST_F(SandboxTest, ADeviceKeepsItsPlayerAcrossARestart) {
  const files::TemporaryFolder folder;
  Start(folder.Path());
  const Json first = client.LogIn();
  client.Send("test/piggy", kFill);
  client.Send("user/setting", {{"action", "modify"}, {"music", false}});

  Start(folder.Path());
  // Forgets the player's id, so that the login has to find the player by the device alone.
  client.userId = "0";
  const Json again = client.LogIn();
  EXPECT_EQ(again["userid"], first["userid"]);
  EXPECT_EQ(again["balance"], kVeteranCoins + 100);
  EXPECT_EQ(again["piggy"], 1);
  EXPECT_EQ(ValuesOf(again["setting"], {"music", "soundFX"}), J("[false, true]"));
}

TEST_F(SandboxTest, TheFirstLoginGetsTheArrangedPlayerAndOthersANewOne) {
  // Arranged before anyone has logged in; the first login then takes over this player, with 7
  // coins and 3 gems.
  server->Arrange([](Call& call) { call.player.SetBalance({7, 3}); });
  EXPECT_EQ(ValuesOf(client.LogIn(), {"balance", "gems"}), J("[7, 3]"));

  server->settings.newcomer = Newcomer::New;
  const Json other = TestClient(server, "device-2").LogIn();
  EXPECT_NE(other["userid"], client.userId);
  EXPECT_EQ(other["balance"], 1'000'000);
  EXPECT_EQ(other["levelInfo"]["level"], 1);
}

TEST_F(SandboxTest, ADeviceCannotActForAnothersPlayer) {
  client.LogIn();
  TestClient intruder(server, "device-2");
  // Another device's player, an id that nobody has, and text that is no id get the same codes, so
  // the answer does not tell whether a player exists.
  for (const std::string& id : {client.userId, std::string("999"), std::string("' OR 1=1 --")}) {
    intruder.userId = id;
    EXPECT_EQ(intruder.ErrorOf("login"), 16) << id;
    EXPECT_EQ(intruder.ErrorOf("heartbeat"), 11) << id;
  }
}

TEST_F(SandboxTest, MalformedRequestsGetAnErrorThatEchoesTheProto) {
  client.LogIn();
  // Alters a form field after the body was signed and encrypted, which leaves the signed part as
  // it was.
  const auto changed = [&](const char* field, std::string value) {
    Request request = client.Compose("heartbeat");
    request.form[field] = value;
    return request;
  };
  // The second request names another device in the form, the sixth in the signed body, where
  // Compose lets a field replace its default. The third sends a heartbeat to the script of a spin,
  // and the fourth has no form at all.
  const Request requests[] = {
      changed("signed_request", "garbage"),
      changed("sessid", "device-2"),
      {"/slot/spin.php", client.Compose("heartbeat").form},
      {"/heartbeat.php"},
      client.Compose("heartbeat", {{"sessid", "device-2"}}),
      client.Compose("no/such"),
      client.Compose("user/inbox", {{"action", "dance"}}),
      client.Compose("user/inbox", {{"action", "claim"}, {"inboxID", "1"}}),
  };
  // Taken by copy, as looking up "proto" may insert it: the request without a form then expects an
  // empty string as its echo.
  for (Request request : requests) {
    const Json reply = J(server->Handle(request).body);
    EXPECT_EQ(reply["errorCode"], 10) << reply.Dump();
    EXPECT_EQ(reply["proto"], request.form["proto"]);
    EXPECT_NE(reply["error"].AsString(), "");
  }
  // A lone 0xFF byte is not valid UTF-8, yet the reply still has to parse as JSON.
  EXPECT_EQ(J(server->Handle(changed("proto", "\xff")).body)["errorCode"], 10);
}

TEST_F(SandboxTest, ARepeatedRequestGetsItsFirstAnswerAndIsBookedOnce) {
  const files::TemporaryFolder folder;
  Start(folder.Path());
  client.LogIn();
  // Kept so that the identical signed body can be sent again; the Send below composes a new one
  // with a later "ts", which counts as a request of its own.
  Request request = client.Compose("test/piggy", kFill);
  const std::string first = server->Handle(request).body;
  client.Send("test/piggy", kFill);

  Start(folder.Path());
  // Changes the form but not the signed body, so it is still the same request. Its answer has to
  // come from the data folder, as the server was restarted.
  request.form["retry"] = "1";
  EXPECT_EQ(server->Handle(request).body, first);
  // Two fills of 100 are booked, not three.
  EXPECT_EQ(CoinsBooked(), kVeteranCoins + 200);
}

TEST_F(SandboxTest, ARequestThatFailsLeavesNoTrace) {
  client.LogIn();
  EXPECT_EQ(client.ErrorOf("test/piggy", {{"action", "fill"}, {"refuse", true}}), 1000);
  EXPECT_EQ(client.ErrorOf("test/piggy", {{"action", "fill"}, {"crash", true}}), 401);
  server->RefuseNext("test/piggy", "fill", ErrorCode::AlreadyClaimed);
  EXPECT_EQ(client.ErrorOf("test/piggy", kFill), 12);
  EXPECT_EQ(client.Send("lobby/tolobby")["piggy"], 0);
  // The one entry was there before the fills; none of the three failed ones added another.
  EXPECT_EQ(server->Ledger().size(), 1u);
  // RefuseNext holds for one request, so the same fill now succeeds.
  EXPECT_EQ(client.ErrorOf("test/piggy", kFill), 0);
}

TEST_F(SandboxTest, LongAnswersAreCompressedForAClientThatAcceptsIt) {
  client.LogIn();
  server->Arrange([](Call& call) { PutInInbox(call, {.content = std::string(2000, 'x')}); });
  for (const bool accepts : {true, false}) {
    Request request = client.Compose("user/inbox", {{"action", "query"}});
    if (!accepts) request.form.erase("accept_gz");
    const Response response = server->Handle(request);
    EXPECT_EQ(J(response.body).Has("encode_gz"), accepts);
    EXPECT_EQ(client.Open(response)["list"].Size(), 1u);
  }
}

TEST_F(SandboxTest, MaintenanceShowsInTheVersionCheckAndTheHeartbeat) {
  client.LogIn();
  const Request check{"https://example.com/login/version.php?storeID=2"};
  EXPECT_FALSE(J(server->Handle(check).body).Has("maintenance"));
  EXPECT_EQ(J(server->Handle(check).body)["version"].Size(), 1u);
  server->settings.maintenanceHours = 3;
  // Settings are read anew for a request, so the change shows without a restart.
  EXPECT_EQ(J(server->Handle(check).body)["maintenance"]["hours"], 3);
  EXPECT_EQ(client.Send("heartbeat")["maintenance"]["hours"], 3);
}

TEST_F(SandboxTest, ServesTheContentTreeAndNothingBesideIt) {
  const files::TemporaryFolder folder;
  files::Write(folder.Path() + "/cdn/images/a.png", "picture");
  files::Write(folder.Path() + "/secret", "secret");
  server->settings.contentFolder = folder.Path() + "/cdn";
  const std::string root = client.LogIn()["cdnurl"].AsString();
  EXPECT_EQ(server->Handle({root + "images/a.png?v=2"}).body, "picture");
  // Two ways to climb out of the folder, then a folder, a missing file and the root itself.
  for (const char* path : {"../secret", "images/../../secret", "images", "images/b.png", ""}) {
    EXPECT_EQ(server->Handle({root + path}).status, 404) << path;
  }
}

TEST_F(SandboxTest, PopupsForTheLobbyWaitUntilThePlayerGoesThere) {
  client.LogIn();
  server->Arrange([](Call& call) {
    QueuePopup(call.player, J(R"({"type": "notice", "scene": "Lobby"})"));
    QueuePopup(call.player, J(R"({"type": "inbox"})"));
  });
  // The lobby's popup was queued first, but it does not hold back the one behind it.
  EXPECT_EQ(client.Send("heartbeat")["popups"], J(R"([{"type": "inbox"}])"));
  EXPECT_EQ(client.Send("lobby/tolobby")["popups"], J(R"([{"type": "notice", "scene": "Lobby"}])"));
  EXPECT_FALSE(client.Send("lobby/tolobby").Has("popups"));
}

}  // namespace
}  // namespace lumora::sandbox
