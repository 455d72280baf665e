/*
 * Sends requests through MyHTTP to the sandbox server, or to a made-up network, and checks what
 * goes out, what comes back and who is told. The network function decides the answer to a request,
 * and sent keeps the requests in the order in which they left. SenderTest runs its cases with both
 * ways of sending, while the others use the fixture alone. Retry limits are static, and nothing is
 * retried until a test sets them. Callbacks note themselves in heard, which gives the order of
 * calls.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <limits>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/http/http_client_setting.h"
#include "framework/json/json_wrapper.h"
#include "platform/net/curl_transport.h"
#include "platform/scene/clock.h"
#include "sandbox/core/envelope.h"
#include "sandbox/features/inbox.h"
#include "sandbox/http/http_server.h"
#include "tests/app/net/server_client_test.h"
#include "tests/support/test_certificate.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr HTTPProtocol kSpin{"spin", "slot/spin.php"};

// Returns the first field of that name. The marker for a field that is not there keeps it apart
// from one that is there but empty.
std::string Field(const HttpRequest& request, std::string_view name) {
  for (const FormField& field : request.form) {
    if (field.name == name) return field.value;
  }
  return "(absent)";
}

class MyHttpTest : public ServerClientTest {
 protected:
  // Leaves all retrying to `MyHTTP`.
  MyHttpTest() { HttpClientSetting::Init(J(R"({"use_retry": false})"), 3); }

  // Made anew for each use, from the current device id; the id and the IV must be those the client
  // works with, or neither side can open the other's texts.
  static sandbox::Envelope ServerSide() { return {User::Me().DeviceUID(), "LumoraSandboxIV!"}; }
  // Opens the signed body as the server would; value() throws if it cannot be opened.
  static Json BodyOf(const HttpRequest& request) {
    return J(ServerSide().Open(Field(request, "signed_request")).value());
  }
  // Makes a reply the client can open. The protocol name stands outside the sealed part and must
  // match that of the request, or the reply is refused with code 10011.
  static std::string Sealed(std::string_view payload, std::string_view proto = "login") {
    return Json(JsonObject{{"proto", proto}, {"data", ServerSide().Seal(payload, false)}}).Dump();
  }
  void AlwaysReply(HttpResponse response) {
    // The response is captured by copy, since the function is called long after this method has
    // returned.
    network = [response](const HttpRequest&) { return response; };
  }
  // Allows retries: at least one, and further ones until five seconds have gone by.
  static void UseServerDefaults() {
    MyHTTP::SetMyHttpRetryCount(1);
    MyHTTP::SetMyHttpRetryDelay(5);
  }

 public:
  // Public because the tests derive from this class: C++ would not let them form &MyHttpTest::Note
  // from a protected member.
  void Note(WaitForHTTPReq& request) { heard.push_back("note " + request.Proto); }
  void Remark(WaitForHTTPReq& request) { heard.push_back("remark " + request.Proto); }
  std::vector<std::string> heard;
};

// Runs once with each sender.
class SenderTest : public MyHttpTest, public testing::WithParamInterface<std::string> {
 protected:
  // The choice of sender is static, so it is made for each test before anything is sent.
  SenderTest() { MyHTTP::SetMyHTtpRequestMethod(GetParam()); }

  RequestPtr LogInOverHttps(const std::string& url, const std::string& caFile) {
    // Replaces the made-up network by real connections that accept the certificates in the given
    // file.
    Provide<HttpTransport>(MakeCurlTransport(caFile));
    http->WebPath = url;
    const RequestPtr login = http->Send(kLogin);
    // Frames take no real time here, but the network does.
    EXPECT_TRUE(RunUntil([&] { return usleep(1000), login->IsDone(); }, 1000));
    return login;
  }
};

// The parameter doubles as the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Both, SenderTest, testing::Values("httpclient", "webrequest"),
                         [](const auto& run) { return run.param; });

TEST_P(SenderTest, PostsTheFormAndTheBody) {
  User::Me().UserID = "12";
  const RequestPtr request = http->CreateRequest(kInbox);
  request->Add("inboxID", 3);
  Await(http->Claim(request));

  const HttpRequest& post = sent.at(0);
  const std::string device = User::Me().DeviceUID();
  // One time stamp serves three purposes: "ts" in the body, "sent_ts" in the form and, as text,
  // the uuid.
  const std::string now = std::to_string(request->TimeStamp);
  EXPECT_EQ(post.url, server.settings.url + "user/inbox.php");
  EXPECT_EQ(post.method, HttpRequest::Method::Post);
  EXPECT_EQ(post.lane, GetParam() == "httpclient" ? HttpLane::Tuned : HttpLane::Download);
  std::vector<std::string> form;
  for (const FormField& field : post.form) form.push_back(field.name + "=" + field.value);
  // Compares names, values and order at once, so a new form field has to be added here in its
  // place.
  EXPECT_THAT(
      form, ElementsAre("sessid=" + device, "proto=user/inbox", "appversion=1.2.3", "userid=12",
                        "storeid=2", "accept_gz=1", StartsWith("signed_request="), "sent_ts=" + now,
                        "IsKeepAlive=True", "UseRetry=False"));
  EXPECT_EQ(BodyOf(post), Json(JsonObject{{"ts", request->TimeStamp},
                                          {"userid", "12"},
                                          {"sessid", device},
                                          {"guest", true},
                                          {"inboxID", 3},
                                          {"action", "claim"},
                                          {"uuid", now}}));
  // By now the request has been sent and already holds an inboxID; Add throws instead of changing
  // it.
  EXPECT_THROW(request->Add("inboxID", 4), Fault);
}

TEST_P(SenderTest, LogsInOverHttpsOnlyWithATrustedCertificate) {
  const TestCertificate served, other;
  const sandbox::HttpServer https(server,
                                  {.tlsCertificate = served.certificate, .tlsKey = served.key});

  // Neither no certificate at all nor a different one may be enough. The login must then fail
  // before a user id is stored.
  for (const std::string& caFile : {std::string(), other.certificate}) {
    const RequestPtr refused = LogInOverHttps(https.Url(), caFile);
    EXPECT_EQ(refused->ErrorCode(), 12010);
    EXPECT_THAT(refused->ErrorMessage(), HasSubstr("certificate"));
    EXPECT_EQ(User::Me().UserID, "");
  }

  const RequestPtr login = LogInOverHttps(https.Url(), served.certificate);
  EXPECT_EQ(login->ErrorMessage(), "");
  EXPECT_NE(User::Me().UserID, "");
  EXPECT_EQ(User::Me().UserID, login->Data["userid"].AsString());
}

TEST_P(SenderTest, ALostReplyIsSentAgainAndBookedOnce) {
  UseServerDefaults();
  LogIn();
  int inboxID = 0;
  // Puts a gift into the inbox directly on the server, without a request, and brings its id back
  // through the captured variable.
  server.Arrange(
      [&](sandbox::Call& call) { inboxID = PutInInbox(call, {.reward = {.coins = 500}}); });
  const Coins before = server.GetBalance().coins;

  // From here on the indexes in sent count only the attempts of the claim.
  sent.clear();
  network = [&](const HttpRequest& request) {
    // The sandbox handles the request first and only then is the reply thrown away, so the server
    // has booked what the client believes lost. The current request is already counted in sent:
    // attempts 1 and 2 lose their reply, the third gets through.
    const HttpResponse response = toSandbox(request);
    return sent.size() <= 2 ? HttpResponse::Failure("Connection reset") : response;
  };
  const RequestPtr claim = http->CreateRequest(kInbox);
  claim->Add("inboxID", inboxID);
  Await(http->Claim(claim, {this, &MyHttpTest::Note}));

  EXPECT_EQ(claim->ErrorMessage(), "");
  EXPECT_EQ(claim->Action, "claim");
  EXPECT_EQ(claim->Data["reward"]["coins"], 500);
  // Three claims reached the server, but the 500 coins were added once.
  EXPECT_EQ(server.GetBalance().coins, before + 500);
  EXPECT_THAT(heard, ElementsAre("note user/inbox"));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Field(sent[0], "retry"), "(absent)");
  EXPECT_EQ(Field(sent[2], "retry"), "2");
  // The signed body stays the same in the retries, and with it the uuid inside; the time of
  // sending and the retry count stand outside it and change.
  EXPECT_EQ(Field(sent[2], "signed_request"), Field(sent[0], "signed_request"));
  EXPECT_NE(Field(sent[2], "sent_ts"), Field(sent[0], "sent_ts"));
  EXPECT_TRUE(http->IsIdle());
}

TEST_P(SenderTest, TellsWhatIsWrongWithAReplyAndDoesNotRetryIt) {
  // Retries are switched on, so the count of 0 below shows that a faulty reply is final, unlike a
  // lost one.
  UseServerDefaults();
  // The cases follow the reply inwards: protocol name, error text, decryption, content, balance.
  // The name is compared with its case, an error code that is not a number becomes -1, and a
  // balance must be a whole number from 0 up, so even 5.0 is refused.
  const struct {
    std::string body;
    int code;
    std::string message;
  } cases[] = {
      {R"({"proto": "Login"})", 10011,
       "Invalid proto. req: login, resp: Login\n( ERROR CODE: 10011 )"},
      {"[1]", 10011, "Invalid proto. req: login, resp: \n"},
      {R"({"proto": "login", "error": "No."})", -1, "No."},
      {R"({"proto": "login", "error": "No.", "errorCode": "x"})", -1, "No."},
      {R"({"proto": "login", "error": "Wait.", "errorCode": 28})", 28, "Wait.\n( ERROR CODE: 28 )"},
      {R"({"proto": "login"})", 10012, "Fail decrypt.\n"},
      {R"({"proto": "login", "data": "?"})", 10012, "Fail decrypt.\n"},
      {R"({"proto": "login", "data": "AAAA", "encode_gz": 1})", 10012, "Fail decrypt.\n"},
      {J(Sealed("\xff not deflated")).Set("encode_gz", 1).Dump(), 10012, "Fail decrypt.\n"},
      {Sealed("{not json"), 10012, "Fail decrypt.\n"},
      {Sealed(""), 10013, "decrypted data null\n"},
      {Sealed("[1]"), -1, "Response Data cat not be null.\n{"},
      {Sealed(R"({"balance": "text"})"), 10007, "invalid balance\n"},
      {Sealed(R"({"balance": null})"), 10007, "invalid balance\n"},
      {Sealed(R"({"balance": -5})"), 10007, "invalid balance\n"},
      {Sealed(R"({"balance": 2.5})"), 10007, "invalid balance\n"},
      {Sealed(R"({"balance": 5.0})"), 10007, "invalid balance\n"},
  };
  for (const auto& [body, code, message] : cases) {
    // Adds the reply to a failure message, since the cases share the checks below.
    SCOPED_TRACE(body);
    AlwaysReply(HttpResponse::Answer(200, body));
    const RequestPtr request = Await(http->Send(kLogin));
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ErrorCode(), code);
    EXPECT_THAT(request->ErrorMessage(), StartsWith(message));
    EXPECT_EQ(request->retryCount, 0);
  }
}

// Coins are counted in 64 bits, far beyond the whole numbers that a double holds.
TEST_P(SenderTest, ReadsABalanceBeyondTheDoublesExactly) {
  // A double holds 2^53 but not 2^53 + 1, so the second value would come back one too small if it
  // were ever read as a double.
  for (const uint64_t balance : {uint64_t{1} << 53, (uint64_t{1} << 53) + 1,
                                 uint64_t{std::numeric_limits<int64_t>::max()}}) {
    AlwaysReply(HttpResponse::Answer(200, Sealed(fmt::format(R"({{"balance": {}}})", balance))));
    const RequestPtr request = Await(http->Send(kLogin));
    ASSERT_FALSE(request->IsError()) << request->ErrorMessage();
    EXPECT_EQ(JsonWrapper::GetULong(request->Data, "balance"), balance);
  }
}

TEST_P(SenderTest, DescribesFaultsOfTransport) {
  // The two senders word the same fault differently, so a case holds one expected beginning for
  // each; the code is 12010 in both.
  const struct {
    HttpResponse response;
    std::string byClient;
    std::string byWebRequest;
  } cases[] = {
      {HttpResponse::Answer(503, "{}"), "httpClient invalid status (503)", "HTTP 503"},
      {HttpResponse::Answer(200, ""), "response NULL or Empty", "response NULL or Empty"},
      {HttpResponse::Answer(200, "null"), "httpClient invalid json",
       "[MyHttp-WebRequest] invalid json"},
      {HttpResponse::Answer(200, "<html>"), "\n( ERROR CODE: 12010 )", "parse error"},
      {HttpResponse::Failure("Refused"), "httpClient Finished with Error Refused", "Refused"},
      {HttpResponse::Failure(""), "httpClient Finished with Error No Exception", ""},
      {HttpResponse::Failure("x", HttpOutcome::ConnectTimedOut), "httpClient Connection Timed Out",
       "x"},
      {HttpResponse::Failure("x", HttpOutcome::TimedOut), "httpClient request Timed Out", "x"},
  };
  for (const auto& [response, byClient, byWebRequest] : cases) {
    AlwaysReply(response);
    const RequestPtr request = Await(http->Send(kLogin));
    EXPECT_EQ(request->ErrorCode(), 12010) << byClient;
    EXPECT_THAT(request->ErrorMessage(),
                StartsWith(MyHTTP::IsUseHttpClient() ? byClient : byWebRequest));
  }
  EXPECT_EQ(sent.size(), std::size(cases)) << "nothing is retried before the server allows it";
}

TEST_F(MyHttpTest, RetriesUntilBothTheCountAndTheDelayAreUsedUp) {
  AlwaysReply(HttpResponse::Failure("Refused"));
  UseServerDefaults();
  const RequestPtr byDelay = Await(http->Send(kLogin));
  // The count of 1 is used up after the first retry, but the delay of 5 seconds is not, so
  // retrying goes on until that has passed too.
  EXPECT_EQ(byDelay->retryCount, 5);
  EXPECT_NEAR(byDelay->elapsed, 5.25, 0.25);

  MyHTTP::SetMyHttpRetryCount(2);
  MyHTTP::SetMyHttpRetryDelay(0);
  // With no delay to use up, the count alone decides.
  EXPECT_EQ(Await(http->Send(kLogin))->retryCount, 2);

  sent.clear();
  MyHTTP::SetMyHttpRetryCount(1);
  http->Send(kLogin);
  http->Send(kInbox);
  ASSERT_TRUE(RunUntil([&] { return http->IsIdle(); }));
  // Two requests with one retry each make four sendings: login, inbox, then the two retries.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(Field(sent[2], "proto"), "user/inbox") << "the last to fail goes first";
}

TEST_F(MyHttpTest, AnAnswerReachesCallbacksThenListenersThenWaiters) {
  http->AddListener(kLogin, {this, &MyHttpTest::Remark});
  http->AddListener({this, &MyHttpTest::Note});
  // Takes what it needs as parameters, because a coroutine copies those into its frame but not the
  // captures of a lambda.
  const auto waiter = [](RequestPtr request, std::vector<std::string>* log) -> Routine {
    co_await request;
    // An empty user id would mean that the waiter ran on before the reply had been taken over.
    log->push_back(User::Me().UserID.empty() ? "too early" : "waiter");
  };
  const RequestCallback callback{this, [this] { heard.push_back("callback"); }};
  StartRoutine(*this, waiter(http->Send(http->CreateRequest(kLogin), callback), &heard));
  RunFor(1);
  // The general listener is told before the one for the protocol, although it was added later.
  EXPECT_THAT(heard, ElementsAre("callback", "note login", "remark login", "waiter"));
}

TEST_F(MyHttpTest, ListenersAreKnownByObjectAndMethod) {
  // Listeners are told of failed requests too, so no valid reply is needed.
  AlwaysReply(HttpResponse::Failure("Refused"));
  for (int twice = 0; twice < 2; ++twice) {
    http->AddListener({this, &MyHttpTest::Note});
    http->AddListener(kSpin, {this, &MyHttpTest::Remark});
  }
  // Note is registered for all protocols, and such a listener does not count as one for "spin".
  EXPECT_FALSE(http->SubscriptionExists("spin", {this, &MyHttpTest::Note}));
  Await(http->Send(kSpin));
  // Adding twice keeps a general listener twice, but one for a protocol only once. The exchange
  // empties the list for the next part.
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("note spin", "note spin", "remark spin"));

  // Removes one of the two entries, so Note is still told once per request afterwards.
  http->RemoveListener({this, &MyHttpTest::Note});
  Await(http->Send(kLogin));
  http->RemoveListener(kSpin, {this, &MyHttpTest::Remark});
  Await(http->Send(kSpin));
  EXPECT_THAT(heard, ElementsAre("note login", "note spin"));
}

TEST_F(MyHttpTest, CopiesOnlyIdsThatAreGiven) {
  User& me = User::Me();
  me.UserID = "12";
  AlwaysReply(HttpResponse::Answer(200, Sealed(R"({"userid": "", "sessID": "s"})")));
  Await(http->Send(kLogin));
  // The empty user id in the reply does not overwrite "12", while the session id is taken over.
  EXPECT_EQ(me.UserID + me.SessID, "12s");

  // An error code without an error text does not make the reply a failure. The user id "0" counts
  // as given, and the absent session id leaves "s" in place.
  const Json withCodeOnly = J(Sealed(R"({"userid": "0"})")).Set("errorCode", 401);
  AlwaysReply(HttpResponse::Answer(200, withCodeOnly.Dump()));
  EXPECT_TRUE(Await(http->Send(kLogin))->IsSuccess());
  EXPECT_EQ(me.UserID + me.SessID, "0s");
}

TEST_F(MyHttpTest, CountsSpinsUntilTheGameIsLeft) {
  AlwaysReply(HttpResponse::Answer(200, Sealed("{}", "spin")));
  // Makes the spin protocol one of those whose uuid gets a running number.
  http->RELATIVE_SPIN_PROTOCOLS = {kSpin};
  VeskScene::SetCurrentSlotID(15);
  const RequestPtr first = http->Send(kSpin);
  EXPECT_EQ(first->uuid, std::to_string(first->TimeStamp) + "_1");
  EXPECT_EQ(first->Body()["slotID"], 15);
  EXPECT_EQ(first->Body()["slotid"], 15);

  const RequestPtr second = Await(http->Send(kSpin));
  // A request that is not a spin must leave the number and the values of the latest spin alone.
  Await(http->Send(kLogin));
  EXPECT_THAT(second->uuid, testing::EndsWith("_2"));
  EXPECT_EQ(http->LatestSpinUUID, second->uuid);
  EXPECT_EQ(http->LatestSpinElapsedSec, second->elapsed);

  http->ResetSlotValues();
  EXPECT_THAT(http->Send(kSpin)->uuid, testing::EndsWith("_1"));
}

TEST_F(MyHttpTest, StopAllSendReleasesThoseWhoAskAndCallsNobodyElse) {
  UseServerDefaults();
  http->AddListener({this, &MyHttpTest::Note});
  AlwaysReply(HttpResponse::Failure("Refused"));
  const RequestPtr queued = http->Send(http->CreateRequest(kInbox), {this, &MyHttpTest::Remark});
  // Lets the inbox request fail, so that it is waiting for its retry when everything is stopped.
  Step(3);
  network = toSandbox;
  const RequestPtr inFlight = http->Send(http->CreateRequest(kInbox), {this, &MyHttpTest::Remark});
  const RequestPtr byWebRequest = http->SendWebRequest(http->CreateRequest(kLogin));
  inFlight->onAbandoned.Subscribe(this, [this] { heard.push_back("released"); });

  http->StopAllSend();
  RunFor(10);
  // Remark is missing: neither stopped request calls its callback. The login went out by
  // SendWebRequest, which the stop does not reach, so its listener is told.
  EXPECT_THAT(heard, ElementsAre("released", "note login"));
  // One sending per request: the waiting retry did not go out in the ten seconds after the stop.
  EXPECT_EQ(sent.size(), 3u);
  for (const RequestPtr& request : {queued, inFlight}) {
    // A stopped request never becomes done, so code that waits for that alone would hang; the
    // combined condition lets it go on.
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(UntilDoneOrAbandoned(request).condition());
  }
  EXPECT_TRUE(byWebRequest->IsSuccess());
}

}  // namespace
}  // namespace lumora
