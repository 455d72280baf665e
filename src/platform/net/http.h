#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/events/event.h"
#include "platform/net/http_transport.h"

namespace lumora {

// A request that was sent. It goes on whether or not anybody keeps this.
class HttpCall {
 public:
  // Becomes true early in a later frame, never inside `Http::Send`.
  bool IsDone() const { return m_done; }
  bool keepWaiting() const { return !m_done; }
  float Progress() const { return m_done ? 1 : m_exchange->progress; }
  const HttpRequest& Request() const { return m_exchange->request; }
  const HttpResponse& Response() const { return m_exchange->response; }

  // Makes it end as `HttpOutcome::Aborted`, unless it is done.
  void Abort();

 private:
  friend class Http;

  std::shared_ptr<HttpExchange> m_exchange;
  Callback<const HttpCall&> m_onDone;
  bool m_done = false;
};

// The HTTP client; a service. It sends through the run's `HttpTransport`, and refuses plain HTTP
// except to loopback and where a request allows it.
//
//   auto call = co_await Service<Http>().Send({.url = url});
//   if (call->Response().IsSuccess()) ...
class Http final : public Object {
 public:
  std::shared_ptr<HttpCall> Send(HttpRequest request, Callback<const HttpCall&> onDone = {});
  bool IsIdle() const { return m_calls.empty(); }

  // For the requests sent from now on in `HttpLane::Tuned`.
  HttpSettings settings;
  // A line for each request that ends. Lines hold neither forms nor queries.
  Event<LogLevel, const std::string&> onMessage;

 private:
  void Start(HttpCall& call, HttpRequest request);
  void Poll();
  void Finish(HttpCall& call);

  std::vector<std::shared_ptr<HttpCall>> m_calls;
  Subscription m_polling;
};

}  // namespace lumora
