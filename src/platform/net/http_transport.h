#pragma once

#include <memory>

#include "platform/net/http_message.h"

namespace lumora {

// One request on its way. It is over once the response is no longer pending, whichever side makes
// it so; a transport drops an exchange that was aborted under it.
struct HttpExchange {
  HttpRequest request;
  HttpSettings settings;
  HttpResponse response;
  float progress = 0;  // Of the download, 0 to 1.

  bool IsOver() const { return response.outcome != HttpOutcome::Pending; }
};

// What carries requests to a server; a run `Provide`s one. Neither call may block.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  virtual void Start(std::shared_ptr<HttpExchange> exchange) = 0;
  // Called once a frame while anything is on its way.
  virtual void Poll() = 0;
};

}  // namespace lumora
