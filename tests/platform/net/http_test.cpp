/*
 * Checks the rules that the HTTP service applies around its transport: when calls complete, which
 * addresses may be reached, and what is retried or aborted. A local transport stands in for the
 * network, counting the requests that reach it and giving a prepared answer. Calls move on only as
 * the tests step through frames.
 */
#include "platform/net/http.h"

#include <gmock/gmock.h>

#include "platform/net/local_transport.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

class HttpTest : public PlatformTest {
 protected:
  HttpTest() {
    // Reads `m_answer` when a request is served, so a test can change the answer between calls.
    Provide<HttpTransport>(std::make_unique<LocalTransport>([this](const HttpRequest&) {
      ++m_served;
      return m_answer;
    }));
  }

  std::shared_ptr<HttpCall> Send(HttpRequest request, Callback<const HttpCall&> onDone = {}) {
    return Service<Http>().Send(std::move(request), std::move(onDone));
  }

  const std::string m_url = "https://game.example/spin";
  HttpResponse m_answer = HttpResponse::Answer(200, "yes");
  int m_served = 0;
};

TEST_F(HttpTest, CompletesOnceAndInALaterFrame) {
  std::vector<std::string> bodies;
  const Callback<const HttpCall&> note{
      this, [&](const HttpCall& call) { bodies.push_back(call.Response().body); }};
  // The second call is sent from within the first one's completion, and only the second reports to
  // `note`; `bodies` must therefore still be empty after one frame.
  Send({.url = m_url}, {this, [&] { Send({.url = m_url}, note); }});
  Step();
  EXPECT_TRUE(bodies.empty());
  Step(3);
  EXPECT_THAT(bodies, testing::ElementsAre("yes"));
  EXPECT_TRUE(Service<Http>().IsIdle());
}

TEST_F(HttpTest, PlainHttpReachesLoopbackAndPicturesOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/", true},
      {"http://localhost/", true},
      {"http://[::1]/", true},
      {"http://game.example/", false},
      {"http://127.0.0.1.game.example/", false},
      {"http://localhost@game.example/", false},
      {"file:///etc/passwd", false},
      {"ftp://localhost/a", false},
      {"game.example", false},
  };
  for (const auto& [url, isSent] : cases) {
    const auto call = Send({.url = url});
    // Even an address that is refused ends in a later frame, never inside `Send`.
    EXPECT_FALSE(call->IsDone());
    Step();
    EXPECT_TRUE(call->IsDone());
    EXPECT_EQ(call->Response().IsSuccess(), isSent) << url;
  }
  const auto picture = Send({.url = "http://game.example/a.png", .allowsPlainHttp = true});
  Step();
  EXPECT_TRUE(picture->Response().IsSuccess());
}

TEST_F(HttpTest, RetriesAFailureOnceButNeverATimeOut) {
  for (const auto [outcome, tries] :
       {std::pair{HttpOutcome::Failed, 2}, {HttpOutcome::TimedOut, 1}}) {
    // The count is shared by both rounds: a failure must reach the server twice, a time-out once.
    m_served = 0;
    m_answer = HttpResponse::Failure("down", outcome);
    const auto call = Send({.url = m_url, .retriesOnce = true});
    Step(5);
    EXPECT_EQ(m_served, tries);
    EXPECT_EQ(call->Response().outcome, outcome);
  }
}

TEST_F(HttpTest, AnAbortedCallEndsWithoutReachingTheServer) {
  const auto call = Send({.url = m_url});
  call->Abort();
  Step();
  EXPECT_TRUE(call->IsDone());
  EXPECT_EQ(call->Response().outcome, HttpOutcome::Aborted);
  EXPECT_EQ(m_served, 0);
}

}  // namespace
}  // namespace lumora
