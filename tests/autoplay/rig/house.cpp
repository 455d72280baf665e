/*
 * Answers for the server through one interface, whether the sandbox lives in this process or at a
 * URL. The constructor fills either `m_local` or `m_realNetwork`, and the methods branch on the
 * first. Remote questions pass through AskBackstage to Exchange, which blocks until the answer is
 * there.
 */
#include "tests/autoplay/rig/house.h"

#include <fmt/format.h>

#include <thread>

#include "platform/net/curl_transport.h"
#include "platform/net/local_transport.h"
#include "sandbox/backstage.h"
#include "tests/autoplay/rig/failure.h"

namespace lumora::autoplay {
namespace {

constexpr float kRealTimeoutSeconds = 30;
constexpr std::chrono::microseconds kPollPause{100};

}  // namespace

House::House(sandbox::Settings settings, std::string url)
    : m_settings(std::move(settings)), m_url(std::move(url)) {
  if (m_url.empty()) {
    m_local = std::make_unique<Local>(m_settings);
  } else {
    m_realNetwork = MakeCurlTransport();
  }
}

std::unique_ptr<HttpTransport> House::Connect() {
  if (m_local) return m_local->network.Connect();
  // The handler keeps `this`, so the house must outlive this transport.
  return std::make_unique<LocalTransport>(
      [this](const HttpRequest& request) { return Exchange(request); });
}

sandbox::Balance House::Ledger() {
  if (m_local) return m_local->server.GetBalance();
  const Json answer = AskBackstage();
  return {static_cast<Coins>(answer["coins"].AsInt()), static_cast<int>(answer["gems"].AsInt())};
}

std::optional<sandbox::DealtRound> House::LastRound() {
  if (m_local) return m_local->server.LastRound();
  const Json round = AskBackstage()["round"];
  if (round.IsNull()) return std::nullopt;
  return sandbox::DealtRound::FromJson(round);
}

void House::DealNext(int kind, const std::string& round) {
  if (m_local) return m_local->server.DealNext(kind, round);
  // The answer is not used, but a refused deal still throws inside AskBackstage.
  AskBackstage({{"kind", std::to_string(kind)}, {"deal", round}});
}

House::Local& House::GetLocal() {
  if (!m_local) throw Failure("this needs the sandbox in the same process, and so no --server");
  return *m_local;
}

HttpResponse House::Exchange(const HttpRequest& request) {
  const auto exchange = std::make_shared<HttpExchange>(
      HttpExchange{request, {.requestTimeoutSeconds = kRealTimeoutSeconds}});
  m_realNetwork->Start(exchange);
  // Blocks the calling thread, so the client runs no frame meanwhile. Polls before the first look,
  // so an exchange that is over by then costs no sleep. A failed response is returned like any
  // other, and judging it is up to the caller.
  for (m_realNetwork->Poll(); !exchange->IsOver(); m_realNetwork->Poll()) {
    std::this_thread::sleep_for(kPollPause);
  }
  return exchange->response;
}

Json House::AskBackstage(std::vector<FormField> form) {
  // The fields are initialised in the order written, so `method` looks at the form before `form`
  // moves it away. An empty form asks, a filled one changes something.
  const HttpRequest request{
      .url = m_url + std::string(sandbox::kBackstagePath),
      .method = form.empty() ? HttpRequest::Method::Get : HttpRequest::Method::Post,
      .form = std::move(form),
      .lane = HttpLane::Tuned};
  const HttpResponse response = Exchange(request);
  const std::optional<Json> answer = Json::Parse(response.body);
  if (!response.IsSuccess() || !answer) {
    throw Failure(fmt::format("{}: {} {}", request.url, response.ErrorText(), response.body));
  }
  return *answer;
}

}  // namespace lumora::autoplay
