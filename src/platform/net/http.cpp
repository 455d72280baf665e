/*
 * Sends requests through the HttpTransport service and reports their ends from a poll in the
 * Network phase. Send wraps the request in an exchange, which is either refused at once or handed
 * to the transport. Poll then looks for exchanges that are over, whether answered, failed, refused
 * or aborted, and resends or finishes them. The subscription lasts only while calls are left.
 */
#include "platform/net/http.h"

#include <fmt/format.h>

#include "platform/net/url.h"
#include "platform/scene/runtime.h"

namespace lumora {
namespace {

// Empty when the request may be sent.
std::string ReasonToRefuse(const HttpRequest& request) {
  const auto url = Url::Parse(request.url);
  if (!url) return "Malformed URL";
  if (url->scheme == "https") return {};
  if (url->scheme != "http") return "Unsupported URL scheme";
  if (url->IsLoopback() || request.allowsPlainHttp) return {};
  return "Plain HTTP is accepted for loopback only";
}

}  // namespace

void HttpCall::Abort() {
  // Only marks the exchange as over; the callback still comes from the next Poll. An answer that
  // has arrived but was not yet delivered is replaced.
  if (!m_done) m_exchange->response = HttpResponse::Failure("Aborted", HttpOutcome::Aborted);
}

std::shared_ptr<HttpCall> Http::Send(HttpRequest request, Callback<const HttpCall&> onDone) {
  auto call = std::make_shared<HttpCall>();
  call->m_onDone = std::move(onDone);
  Start(*call, std::move(request));
  m_calls.push_back(call);
  if (!m_polling.IsActive()) m_polling = OnPhase(Phase::Network).Subscribe(this, &Http::Poll);
  return call;
}

void Http::Start(HttpCall& call, HttpRequest request) {
  // A copy, so later changes to `settings` leave this request alone.
  const HttpSettings applied = request.lane == HttpLane::Tuned ? settings : HttpSettings{};
  call.m_exchange = std::make_shared<HttpExchange>(std::move(request), applied);
  if (std::string reason = ReasonToRefuse(call.Request()); !reason.empty())
    call.m_exchange->response = HttpResponse::Failure(std::move(reason));
  else
    Service<HttpTransport>().Start(call.m_exchange);
}

void Http::Poll() {
  if (auto* transport = FindService<HttpTransport>()) transport->Poll();

  // Completions send further requests, which must wait for the next frame.
  for (const auto& call : std::vector(m_calls)) {
    if (!call->m_exchange->IsOver()) continue;
    // Time-outs are not resent, nor is an HTTP error such as 500, since that counts as Answered.
    if (call->Response().outcome == HttpOutcome::Failed && call->Request().retriesOnce) {
      // Copied because Start replaces the exchange that owns the request.
      HttpRequest again = call->Request();
      again.retriesOnce = false;
      Start(*call, std::move(again));
    } else {
      // Removed ahead of the callback, so IsIdle can already be true there. The loop's copy of the
      // list keeps the call alive.
      std::erase(m_calls, call);
      Finish(*call);
    }
  }
  if (m_calls.empty()) m_polling.Cancel();
}

void Http::Finish(HttpCall& call) {
  // Set before the callback, so that it sees a finished call and an Abort from it changes nothing.
  call.m_done = true;
  const std::string& url = call.Request().url;
  const bool succeeded = call.Response().IsSuccess();
  // The URL is cut at the first "?": "/a?k=1" is logged as "/a".
  onMessage.Raise(succeeded ? LogLevel::Info : LogLevel::Error,
                  fmt::format("{}: {}", url.substr(0, url.find('?')),
                              succeeded ? "answered" : call.Response().ErrorText()));
  ContainFaults([&] { call.m_onDone.CallOnce(call); });
}

}  // namespace lumora
