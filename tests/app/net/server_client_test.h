/*
 * Connects a `MyHTTP` client to an in-process sandbox server for the fixtures derived from it.
 * Requests pass through `LocalTransport` to a lambda that records them in `sent` and then calls
 * `network`, which a test may replace to lose or change answers. After a restart, `StartClient()`
 * has to run again before `LogIn()`.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/net/http/my_http.h"
#include "app/net/user/user.h"
#include "tests/support/json_printing.h"
#include "tests/support/sandbox_transport.h"
#include "tests/support/ui_test.h"

namespace lumora {

inline Json J(std::string_view text) { return Json::Parse(text).value(); }

// A `MyHTTP` and the sandbox, with a network between them that the test controls.
class ServerClientTest : public UiTest {
 protected:
  static constexpr HTTPProtocol kLogin{"login", "login/login.php"};
  static constexpr HTTPProtocol kInbox{"user/inbox", "user/inbox.php"};
  static constexpr HTTPProtocol kPay{"pay/playstore", "pay/playstore.php"};

  ServerClientTest() { StartClient(); }

  void StartClient() {
    Provide<HttpTransport>(std::make_unique<LocalTransport>([this](const HttpRequest& request) {
      sent.push_back(request);
      // `network` is read anew for each request, so assigning to it takes effect without a new
      // client.
      return network(request);
    }));
    http = Node::Create("HTTP").Add<MyHTTP>();
    http->Init(server.settings.url, "1.2.3", 2);
  }

  RequestPtr Await(const RequestPtr& request) {
    EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
    return request;
  }
  void LogIn() { ASSERT_EQ(Await(http->Send(kLogin))->ErrorMessage(), ""); }

  sandbox::Sandbox server;
  const LocalTransport::Server toSandbox = ServeSandbox(server);
  LocalTransport::Server network = toSandbox;
  std::vector<HttpRequest> sent;
  Ref<MyHTTP> http;
};

}  // namespace lumora
