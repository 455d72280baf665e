/*
 * Follows the server's connection settings and log level from Init to the requests that use them.
 * The settings in force live in the shared Http service and are read there through a reference,
 * while the log is global and holds what the latest request left in it.
 */
#include "app/net/http/http_client_setting.h"

#include "app/net/http/my_http_logger.h"
#include "platform/net/http.h"
#include "tests/app/net/server_client_test.h"

namespace lumora {
namespace {

using HttpClientSettingTest = ServerClientTest;

TEST_F(HttpClientSettingTest, AppliesTheServersValuesBeforeEachRequest) {
  HttpClientSetting::Init(J(R"({"request_timeout": 7.5, "max_connections": 258})"), 3);
  EXPECT_EQ(HttpClientSetting::Current().RetryCount, 0);
  const HttpSettings& applied = Service<Http>().settings;
  HttpClientSetting::SetMode(HttpClientSetting::Mode::MyLoad);
  // The server's values are not in force yet: the service shows 4 connections and 30 seconds until
  // the login request below applies them.
  EXPECT_EQ(applied.maxConnectionsPerServer, 4);
  EXPECT_EQ(applied.requestTimeoutSeconds, 30);

  LogIn();
  // The 258 from the server ends up as 2, what remains of it beyond 256.
  EXPECT_EQ(applied.maxConnectionsPerServer, 2);
  EXPECT_EQ(applied.requestTimeoutSeconds, 7.5);
  EXPECT_TRUE(sent.at(0).retriesOnce);

  // An empty answer from the server puts the default values in place, and the text below lists
  // them.
  HttpClientSetting::Init({}, 3);
  EXPECT_EQ(HttpClientSetting::Current().ToString(),
            "MyHTTP Setting\nKeepAliveDefaultValue: True\nMaxConnectionPerServer: 1\n"
            "MaxConnectionIdleTime: 00:01:00\nConnectTimeout: 00:00:30\nRequestTimeout: 00:00:15\n"
            "TryToMinimizeTCPLatency: True\nUseRetry: True\nRetryCount: 1");
}

TEST_F(HttpClientSettingTest, LogsByLevelSinceTheLastRequest) {
  HttpClientSetting::Init({}, 0);
  HttpClientSetting::Init({}, 3);
  network = [](const HttpRequest&) { return HttpResponse::Answer(500, ""); };
  Await(http->Send(kInbox));
  Await(http->Send(kLogin));
  // Both requests failed, but only the login is in the log, because a new request clears what the
  // one before it wrote.
  EXPECT_EQ(MyHTTPLogger::GetAllLog(), server.settings.url + "login/login.php: HTTP 500\n");
  network = toSandbox;
  LogIn();
  EXPECT_EQ(MyHTTPLogger::GetAllLog(), "");

  try {
    // Builds an exception that carries another one inside, to see that the logger follows the
    // chain.
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (const std::exception& fault) {
    MyHTTPLogger(4).Exception("", "", &fault);
    MyHTTPLogger(5).Exception("", "", &fault);
  }
  // One of the two loggers writes, the other's level keeps it silent. The numbering runs from the
  // outer exception to the inner one.
  EXPECT_EQ(MyHTTPLogger::GetAllLog(), "1: outer \n2: inner \n");
}

}  // namespace
}  // namespace lumora
