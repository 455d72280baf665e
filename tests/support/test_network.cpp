/*
 * Stands between the client and the sandbox and decides for each request what comes back, when,
 * and whether the sandbox sees it. `Start` records the request and takes the first rule that fits;
 * `Poll` then calls that rule's reply function and hands over the result when it is due. Rules and
 * recorded requests belong to the `TestNetwork` and outlast a restart, while calls under way
 * belong to the transport of one run. The transport keeps a reference to the network, which must
 * therefore outlive it.
 */
#include "tests/support/test_network.h"

#include <stdexcept>

#include "platform/base/encoding.h"
#include "platform/scene/clock.h"
#include "sandbox/core/envelope.h"
#include "tests/support/sandbox_transport.h"

namespace lumora {
namespace {

// A request with a proto matches by its exact name only. One without is matched by a part of its
// URL, as "/slot_4" is.
bool Matches(const HttpRequest& request, const std::string& what) {
  const std::string proto = FieldOf(request, "proto");
  if (what.empty() || proto == what) return true;
  // A proto such as "login" is also part of the version check's URL.
  return proto.empty() && what != "login" && request.url.find(what) != std::string::npos;
}

sandbox::Envelope EnvelopeOf(const sandbox::Sandbox& server, const std::string& sessionId) {
  return {sessionId, FromHex(server.settings.ivHex).value()};
}

}  // namespace

// The server acts a frame after a request was sent, unless the request is late; a delay holds back
// only its reply.
class TestNetwork::Transport final : public HttpTransport {
 public:
  explicit Transport(TestNetwork& network) : m_network(network) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    if (m_network.m_isKeepingSent) m_network.m_sent.push_back(exchange->request);
    // The rule is copied once, here. A later `Heal` or new rule does not change a request already
    // under way.
    const Rule rule = m_network.TakeRule(exchange->request);
    m_underWay.push_back(
        {std::move(exchange), rule.reply, Clock::RealTime() + rule.delay, rule.isRequestLate});
  }

  void Poll() override {
    for (UnderWay& call : m_underWay) {
      // The client may have ended the exchange itself, and then its reply is no longer wanted.
      if (call.exchange->IsOver()) continue;
      const bool isDue = Clock::RealTime() >= call.due;
      // With `Delay("bet", 2)` the sandbox acts in the first poll and the reply waits here for 2
      // seconds. With `DelayRequest` nothing is called until the time is up, and the same poll
      // delivers the reply.
      if (!call.response && (isDue || !call.isRequestLate)) {
        call.response = call.reply(call.exchange->request);
      }
      if (isDue && call.response) call.exchange->response = *call.response;
    }
    std::erase_if(m_underWay, [](const UnderWay& call) { return call.exchange->IsOver(); });
  }

 private:
  struct UnderWay {
    std::shared_ptr<HttpExchange> exchange;
    Reply reply;
    double due;
    bool isRequestLate;
    std::optional<HttpResponse> response;
  };

  TestNetwork& m_network;
  std::vector<UnderWay> m_underWay;
};

std::unique_ptr<HttpTransport> TestNetwork::Connect() { return std::make_unique<Transport>(*this); }

void TestNetwork::Disturb(std::string what, Trouble trouble, int times) {
  m_rules.push_back({std::move(what), times, 0, [this, trouble](const HttpRequest& request) {
                       return Spoil(request, trouble);
                     }});
}

void TestNetwork::Delay(std::string what, double seconds, int times) {
  m_rules.push_back({std::move(what), times, seconds, ServeSandbox(m_server)});
}

void TestNetwork::DelayRequest(std::string what, double seconds, int times) {
  m_rules.push_back({std::move(what), times, seconds, ServeSandbox(m_server), true});
}

void TestNetwork::Answer(std::string what, Json data, int times, double afterSeconds) {
  m_rules.push_back(
      {std::move(what), times, afterSeconds, [this, data](const HttpRequest& request) {
         // Sealed for the session that the request names, so the client can open it like a real
         // reply.
         return Sealed(request, FieldOf(request, "sessid"), data.Dump());
       }});
}

std::vector<Json> TestNetwork::Sent(const std::string& what) const {
  if (!m_isKeepingSent) throw std::logic_error("the requests sent are no longer kept");
  std::vector<Json> bodies;
  for (const HttpRequest& request : m_sent) {
    if (!Matches(request, what)) continue;
    // Each body is opened with its own request's session id, since the record can span several
    // logins.
    const auto body =
        EnvelopeOf(m_server, FieldOf(request, "sessid")).Open(FieldOf(request, "signed_request"));
    // A body that cannot be opened or parsed is kept as null, so `Count` still includes the
    // request.
    bodies.push_back(Json::Parse(body.value_or("")).value_or(Json()));
  }
  return bodies;
}

Json TestNetwork::FirstSent(const std::string& what) const {
  const std::vector<Json> bodies = Sent(what);
  return bodies.empty() ? Json() : bodies.front();
}

Json TestNetwork::LastSent(const std::string& what) const {
  const std::vector<Json> bodies = Sent(what);
  return bodies.empty() ? Json() : bodies.back();
}

TestNetwork::Rule TestNetwork::TakeRule(const HttpRequest& request) {
  // Rules are tried from the oldest on, and a used-up one stays in the list with 0 times left.
  // After `Disturb("spin", ...)` and `Delay("spin", 2)`, the first spin is disturbed, the second
  // delayed, and the third goes straight to the sandbox.
  for (Rule& rule : m_rules) {
    if (rule.times == 0 || !Matches(request, rule.what)) continue;
    if (rule.times != kAlways) --rule.times;
    return rule;
  }
  return {.reply = ServeSandbox(m_server)};
}

HttpResponse TestNetwork::Spoil(const HttpRequest& request, Trouble trouble) {
  switch (trouble) {
    case Trouble::Silence: return {};
    case Trouble::Garbage: return HttpResponse::Answer(200, "<html>\xff\xfe</html>");
    case Trouble::GarbageInside: return Sealed(request, FieldOf(request, "sessid"), "{\"bal\xff");
    // The envelope is made for a different session id, so the client's own cannot open it.
    case Trouble::WrongKey: return Sealed(request, "another session", "{}");
    // The sandbox handles the request and its answer is dropped. The client sees the same failure
    // as for `Unreachable`, though the server's state has changed.
    case Trouble::LostReply: ServeSandbox(m_server)(request); break;
    case Trouble::Unreachable: break;
  }
  return HttpResponse::Failure("Could not connect to server");
}

HttpResponse TestNetwork::Sealed(const HttpRequest& request, const std::string& sessionId,
                                 const std::string& payload) const {
  const std::string proto = FieldOf(request, "proto");
  // Requests without a proto use no envelope, so the payload is the whole body.
  if (proto.empty()) return HttpResponse::Answer(200, payload);
  const Json reply =
      JsonObject{{"proto", proto}, {"data", EnvelopeOf(m_server, sessionId).Seal(payload, false)}};
  return HttpResponse::Answer(200, reply.Dump());
}

}  // namespace lumora
