/*
 * Holds each exchange for a number of polls and then fills in its response from a server function,
 * such as the one ServeFolder makes from a folder of files.
 */
#include "platform/net/local_transport.h"

#include <utility>

#include "platform/base/files.h"
#include "platform/net/url.h"

namespace lumora {

void LocalTransport::Start(std::shared_ptr<HttpExchange> exchange) {
  m_waiting.push_back({std::move(exchange), m_latencyFrames});
}

void LocalTransport::Poll() {
  // The list is emptied first, and those still waiting are put back in their old order.
  for (auto& [exchange, framesLeft] : std::exchange(m_waiting, {})) {
    if (exchange->IsOver()) continue;
    // A latency of 3 counts down to 2, then 1, and is answered at the third poll. Values below 1
    // act like 1.
    if (framesLeft > 1)
      m_waiting.push_back({exchange, framesLeft - 1});
    else
      exchange->response = m_server(exchange->request);
  }
}

LocalTransport::Server ServeFolder(std::string folder) {
  return [folder = std::move(folder)](const HttpRequest& request) {
    const auto url = Url::Parse(request.url);
    // Parse guarantees the leading "/" that is dropped here. The path is checked after unescaping,
    // before it touches the disk.
    if (url && files::IsPlainPath(url->path.substr(1))) {
      if (auto bytes = files::Read(folder + url->path))
        return HttpResponse::Answer(200, std::move(*bytes));
    }
    return HttpResponse::Answer(404, "");
  };
}

}  // namespace lumora
