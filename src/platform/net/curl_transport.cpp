/*
 * Carries HTTP exchanges over libcurl without blocking. CurlTransport sorts them into lanes, each
 * with its own multi handle; a Lane holds them back until their host has room and then wraps each
 * in a Transfer, which sets up an easy handle and collects the body. Start and Poll both drive
 * Lane::Advance, which attaches, performs, reports progress and finishes. A result reaches the
 * caller only through the shared HttpExchange, whose response also tells the lane when to let go.
 */
#include "platform/net/curl_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <list>
#include <map>

#include "platform/base/encoding.h"
#include "platform/net/url.h"

namespace lumora {
namespace {

// 256 MiB, or 268,435,456 bytes, held in memory for one response.
constexpr size_t kMaxBodySize = size_t{256} << 20;
constexpr long kMaxRedirects = 8;
// Ends a transfer that has no time limit once it has stood still for this long.
constexpr long kStallSeconds = 120;
// Keeps the conversion in range: a day is 86,400,000 ms, which fits even a 32-bit long.
constexpr float kLongestLimitSeconds = 24 * 60 * 60;

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Release(handle); })>;

// 1.5 seconds give 1500. Zero and negative values give 0, which curl takes as no limit for a whole
// request.
long Milliseconds(float seconds) {
  return seconds > 0 ? static_cast<long>(std::min(seconds, kLongestLimitSeconds) * 1000) : 0;
}

std::string UrlEncoded(const std::vector<FormField>& form) {
  std::string body;
  for (const auto& [name, value] : form)
    body += (body.empty() ? "" : "&") + UrlEscape(name) + "=" + UrlEscape(value);
  return body;
}

// An exchange while it is attached to a multi handle.
class Transfer {
 public:
  // Curl keeps pointers to this object, its body and its error buffer, so a Transfer must not
  // move; hence the deleted copies and the std::list in Lane. The handle joins the multi handle
  // last, once its options are set.
  Transfer(CURLM* multi, std::shared_ptr<HttpExchange> exchange, const std::string& caFile)
      : m_multi(multi), m_exchange(std::move(exchange)) {
    Set(CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for time-outs, which would disturb a process with several
    // threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_ERRORBUFFER, m_error);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, &m_body);
    if (!caFile.empty()) Set(CURLOPT_CAINFO, caFile.c_str());
    SetTarget(m_exchange->request);
    SetLimits(m_exchange->settings);
    if (m_exchange->request.method == HttpRequest::Method::Post) SetForm(m_exchange->request);
    curl_multi_add_handle(m_multi, m_easy.get());
  }
  // Runs before the members are destroyed, so the easy handle is detached before it is cleaned up.
  ~Transfer() { curl_multi_remove_handle(m_multi, m_easy.get()); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  const HttpExchange& Exchange() const { return *m_exchange; }

  void ReportProgress() {
    const auto size = Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    // Curl reports -1 for an unknown length; progress then stays as it was.
    if (size > 0) m_exchange->progress = std::min(1.0f, static_cast<float>(m_body.size()) / size);
  }

  void Finish(CURLcode result) {
    if (result == CURLE_OK) {
      // Any status counts as an answer here, a 404 as much as a 200.
      const auto status = static_cast<int>(Get<long>(CURLINFO_RESPONSE_CODE));
      m_exchange->response = HttpResponse::Answer(status, std::move(m_body));
      return;
    }
    HttpOutcome outcome = HttpOutcome::Failed;
    if (result == CURLE_OPERATION_TIMEDOUT) {
      // If no request bytes went out, the time ran out while connecting. The stall limit also
      // arrives as this result code.
      const bool wasSent = Get<long>(CURLINFO_REQUEST_SIZE) > 0;
      outcome = wasSent ? HttpOutcome::TimedOut : HttpOutcome::ConnectTimedOut;
    }
    // The buffer has the more detailed message, but curl may leave it empty.
    m_exchange->response =
        HttpResponse::Failure(*m_error ? m_error : curl_easy_strerror(result), outcome);
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    // This call is variadic and converts nothing, so T must be exactly the type the option
    // expects. That is why flags are passed as `long{...}` or `1L`.
    curl_easy_setopt(m_easy.get(), option, value);
  }

  template <class T>
  T Get(CURLINFO info) const {
    T value{};
    curl_easy_getinfo(m_easy.get(), info, &value);
    return value;
  }

  static size_t Receive(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Returning less than was offered makes curl break off with a write error, which Finish
    // records as Failed.
    if (body.size() + count > kMaxBodySize) return 0;
    body.append(bytes, count);
    return count;
  }

  void SetTarget(const HttpRequest& request) {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Only a GET follows redirects. A POST ends with the redirect's own status, and its form is
    // not sent on.
    Set(CURLOPT_FOLLOWLOCATION, long{request.method == HttpRequest::Method::Get});
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // The check before sending sees only the first URL, so this keeps a redirect from leading to
    // plain HTTP unless the request allows it.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, request.allowsPlainHttp ? "http,https" : "https");
    // A proxy would carry plain loopback traffic off the machine.
    if (const auto url = Url::Parse(request.url); url && url->IsLoopback())
      Set(CURLOPT_NOPROXY, url->host.c_str());
  }

  void SetLimits(const HttpSettings& settings) {
    Set(CURLOPT_FORBID_REUSE, long{!settings.keepAlive});
    // This option counts in whole seconds: 60 becomes 60,000 ms and then 60 again.
    Set(CURLOPT_MAXAGE_CONN, Milliseconds(settings.maxIdleSeconds) / 1000);
    Set(CURLOPT_TCP_NODELAY, long{settings.lowLatency});
    Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
    Set(CURLOPT_TIMEOUT_MS, Milliseconds(settings.requestTimeoutSeconds));
    if (settings.requestTimeoutSeconds <= 0) {
      // Less than one byte per second on average, for the whole stall time, ends the transfer.
      Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
      Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    }
  }

  void SetForm(const HttpRequest& request) {
    if (request.encoding == FormEncoding::UrlEncoded || request.form.empty()) {
      // Curl copies this body, so the temporary string may go at the end of the statement.
      Set(CURLOPT_COPYPOSTFIELDS, UrlEncoded(request.form).c_str());
      return;
    }
    m_form.reset(curl_mime_init(m_easy.get()));
    for (const auto& [name, value] : request.form) {
      curl_mimepart* section = curl_mime_addpart(m_form.get());
      curl_mime_name(section, name.c_str());
      // The explicit size lets a value contain zero bytes.
      curl_mime_data(section, value.data(), value.size());
    }
    Set(CURLOPT_MIMEPOST, m_form.get());
  }

  // Members are destroyed in reverse order, so m_easy goes first, while the form, error buffer and
  // body it points to still exist.
  CURLM* m_multi;
  std::shared_ptr<HttpExchange> m_exchange;
  std::string m_body;
  char m_error[CURL_ERROR_SIZE] = {};
  Owned<curl_mime, curl_mime_free> m_form;
  Owned<CURL, curl_easy_cleanup> m_easy{curl_easy_init()};
};

// A pool of connections. Requests over a server's limit wait here rather than inside curl, which
// would count the wait against their time-out.
class Lane {
 public:
  void Add(std::shared_ptr<HttpExchange> exchange) { m_waiting.push_back(std::move(exchange)); }

  void Advance(const std::string& caFile) {
    // Transfers aborted since the last call leave first, which makes room for waiting ones.
    DropFinished();
    std::erase_if(m_waiting, [&](const std::shared_ptr<HttpExchange>& exchange) {
      if (exchange->IsOver()) return true;
      // Skipping rather than stopping lets requests to other hosts overtake one whose host is
      // full. Transfers attached earlier in this pass already count.
      if (!HasRoomFor(*exchange)) return false;
      m_transfers.emplace_back(m_multi.get(), exchange, caFile);
      return true;
    });

    int count = 0;
    curl_multi_perform(m_multi.get(), &count);
    // Must come before Finish, which moves the body away and with it the size that progress is
    // based on.
    for (Transfer& transfer : m_transfers) transfer.ReportProgress();
    // Transfers are not removed inside this loop, since detaching a handle would invalidate its
    // message.
    while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) {
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      transfer->Finish(message->data.result);
    }
    DropFinished();
  }

 private:
  static std::string HostOf(const HttpExchange& exchange) {
    return Url::Parse(exchange.request.url).value_or(Url{}).host;
  }

  bool HasRoomFor(const HttpExchange& exchange) const {
    const std::string host = HostOf(exchange);
    const auto inUse = std::count_if(m_transfers.begin(), m_transfers.end(), [&](auto& transfer) {
      return HostOf(transfer.Exchange()) == host;
    });
    // At least one is let through, so a limit of zero cannot leave requests waiting forever. With
    // a limit of 4, the fifth waits.
    return inUse < std::max(1, exchange.settings.maxConnectionsPerServer);
  }

  void DropFinished() {
    m_transfers.remove_if([](const Transfer& transfer) { return transfer.Exchange().IsOver(); });
  }

  // Declared before m_transfers and so destroyed after them, as each Transfer detaches itself from
  // it.
  Owned<CURLM, curl_multi_cleanup> m_multi{curl_multi_init()};
  std::list<Transfer> m_transfers;
  std::deque<std::shared_ptr<HttpExchange>> m_waiting;
};

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(std::string caFile) : m_caFile(std::move(caFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
  }
  ~CurlTransport() override {
    // The lanes' handles must be gone before curl's global state is.
    m_lanes.clear();
    curl_global_cleanup();
  }

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    Lane& lane = m_lanes[exchange->request.lane];
    lane.Add(std::move(exchange));
    lane.Advance(m_caFile);  // Saves a frame on every round trip.
  }

  void Poll() override {
    for (auto& [name, lane] : m_lanes) lane.Advance(m_caFile);
  }

 private:
  std::string m_caFile;
  std::map<HttpLane, Lane> m_lanes;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport(std::string caFile) {
  return std::make_unique<CurlTransport>(std::move(caFile));
}

}  // namespace lumora
