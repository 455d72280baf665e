#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/net/http_transport.h"
#include "sandbox/sandbox.h"

namespace lumora {

// The way between a client and an in-process sandbox, which a test can watch and disturb. It
// outlasts the client's runs.
//
// `what` is the proto of a request to the game server ("login", "pay/playstore"), or a part of the
// URL of any other request ("version.php", "/icons"). An empty one is every request.
class TestNetwork {
 public:
  enum class Trouble {
    Unreachable,    // The request fails, and the server never sees it.
    Silence,        // The same, but it stays unanswered for good.
    LostReply,      // The server acts on it, and then the request fails.
    Garbage,        // The reply is no JSON.
    GarbageInside,  // The reply decrypts to what is no JSON.
    WrongKey,       // The reply does not decrypt.
  };
  static constexpr int kAlways = -1;

  explicit TestNetwork(sandbox::Sandbox& server) : m_server(server) {}

  // For one run of the client.
  std::unique_ptr<HttpTransport> Connect();

  // These hold for the next `times` such requests. Of several that match, the oldest is used.
  void Disturb(std::string what, Trouble trouble, int times = 1);
  void Delay(std::string what, double seconds, int times = 1);
  // The server sees the request only after that many seconds, as over a slow line, and the reply
  // follows at once. Requests sent later may overtake it.
  void DelayRequest(std::string what, double seconds, int times = 1);
  // The reply has this data (or for a request without an envelope, this body) in place of the
  // server's, which never sees the request.
  void Answer(std::string what, Json data, int times = 1, double afterSeconds = 0);
  // Ends all of the above.
  void Heal() { m_rules.clear(); }

  // The decrypted body of each such request that was sent, resends included; null without one.
  // A logic error once the requests are no longer kept.
  std::vector<Json> Sent(const std::string& what) const;
  int Count(const std::string& what) const { return static_cast<int>(Sent(what).size()); }
  // The earliest and the latest of them, or null when none was sent: under faults a request may
  // never get this far.
  Json FirstSent(const std::string& what) const;
  Json LastSent(const std::string& what) const;
  void ForgetSent() { m_sent.clear(); }
  // For a long run that reads no request back and whose memory is measured.
  void StopKeepingSent() {
    m_isKeepingSent = false;
    ForgetSent();
  }
  bool IsKeepingSent() const { return m_isKeepingSent; }

 private:
  class Transport;
  using Reply = std::function<HttpResponse(const HttpRequest&)>;

  struct Rule {
    std::string what;
    int times;
    double delay;
    Reply reply;
    bool isRequestLate = false;
  };

  Rule TakeRule(const HttpRequest& request);
  HttpResponse Spoil(const HttpRequest& request, Trouble trouble);
  HttpResponse Sealed(const HttpRequest& request, const std::string& sessionId,
                      const std::string& payload) const;

  sandbox::Sandbox& m_server;
  std::vector<Rule> m_rules;
  std::vector<HttpRequest> m_sent;
  bool m_isKeepingSent = true;
};

}  // namespace lumora
