#pragma once

#include <functional>
#include <vector>

#include "platform/net/http_transport.h"

namespace lumora {

// Hands requests to a server inside this process, in order and a fixed number of frames after they
// were sent, so that a headless run is repeatable.
class LocalTransport final : public HttpTransport {
 public:
  // May answer with a failure. A pending response leaves the request unanswered for good.
  using Server = std::function<HttpResponse(const HttpRequest&)>;

  explicit LocalTransport(Server server, int latencyFrames = 1)
      : m_server(std::move(server)), m_latencyFrames(latencyFrames) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override;
  void Poll() override;

 private:
  struct Waiting {
    std::shared_ptr<HttpExchange> exchange;
    int framesLeft;
  };

  Server m_server;
  int m_latencyFrames;
  std::vector<Waiting> m_waiting;
};

// A server that answers a request with the file below `folder` that the URL's path names.
LocalTransport::Server ServeFolder(std::string folder);

}  // namespace lumora
