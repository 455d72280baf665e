// What the saboteur leaves alone.

#include "tests/autoplay/rig/saboteur.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/encoding.h"
#include "sandbox/core/refusal.h"
#include "sandbox/sandbox.h"
#include "tests/support/platform_test.h"

namespace lumora::autoplay {
namespace {

// A server that answers every request at once with the same body.
class CannedServer final : public HttpTransport {
 public:
  explicit CannedServer(std::string body, int& reached)
      : m_body(std::move(body)), m_reached(reached) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    ++m_reached;
    exchange->response = HttpResponse::Answer(200, m_body);
  }
  void Poll() override {}

 private:
  std::string m_body;
  int& m_reached;
};

class SaboteurSpares : public PlatformTest {};

// The client forgets its account when the server does not know it, so a spoilt copy of that answer
// would make another account; every answer that reached the server must come back whole.
TEST_F(SaboteurSpares, TheAnswerThatTheAccountIsUnknown) {
  const std::string unknown =
      R"({"proto":"login","error":"This account is not known.","errorCode":16})";
  int reached = 0;
  Saboteur saboteur(7, 1.0, FromHex(sandbox::Settings().ivHex).value());
  const std::unique_ptr<HttpTransport> transport =
      saboteur.Wrap(std::make_unique<CannedServer>(unknown, reached));

  std::vector<std::shared_ptr<HttpExchange>> exchanges;
  for (int i = 0; i < 60; ++i) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->request.url = "https://server.example/login/login.php";
    exchange->request.form = {{"proto", "login"}, {"sessid", "0123"}};
    transport->Start(exchange);
    exchanges.push_back(exchange);
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        transport->Poll();
        return std::ranges::all_of(exchanges, [](const auto& call) { return call->IsOver(); });
      },
      30));

  const auto whole = std::ranges::count_if(
      exchanges, [&](const auto& call) { return call->response.body == unknown; });
  EXPECT_GT(reached, 0);
  EXPECT_EQ(whole, reached);
  EXPECT_EQ(saboteur.HarmCount(), static_cast<int>(exchanges.size()) - reached);
}

}  // namespace
}  // namespace lumora::autoplay
