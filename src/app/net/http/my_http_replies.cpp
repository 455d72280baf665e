// The receiving half of MyHTTP: replies, retries and listeners.

#include <algorithm>

#include "app/net/http/my_http.h"
#include "app/net/http/reply_reading.h"
#include "app/net/user/user.h"
#include "framework/json/json_wrapper.h"
#include "platform/net/http.h"
#include "platform/scene/clock.h"

namespace lumora {
namespace {

// Either allowance is enough to go on: a request is given up only when its time and its retries
// are both used up. Other error codes are final at once.
bool MayRetry(const WaitForHTTPReq& request, const ErrorData& error) {
  return error.errorCode == ClientError::HTTP_NOT_FINISHED &&
         (request.elapsed < MyHTTP::MYHTTP_RETRY_DELAY() ||
          request.retryCount < MyHTTP::MYHTTP_RETRY_COUNT());
}

}  // namespace

void MyHTTP::OnFinished(const HttpCall& call) {
  const auto found = std::ranges::find_if(
      m_inFlight, [&call](const InFlight& each) { return each.call.get() == &call; });
  // StopAllSend empties the list while calls go on, so a late reply to an abandoned request ends
  // here and calls nobody back.
  if (found == m_inFlight.end()) return;
  // Copied first, because erasing the entry invalidates the iterator.
  const RequestPtr request = found->request;
  m_inFlight.erase(found);

  ErrorData error;
  Json json = GetJsonFromHttpClient(call.Response(), error);
  CheckResponseResult(request, std::move(json), std::move(error));
}

// Each step leaves an earlier error as it is, so the first failure is the one reported. The
// elapsed time has to be set before MayRetry reads it. A request that is queued again returns
// before any callback, so callers see only the final outcome.
void MyHTTP::CheckResponseResult(const RequestPtr& request, Json json, ErrorData error) {
  request->isStart = false;
  request->elapsed = static_cast<float>(Clock::Time() - request->startTime);
  ValidateJson(json, request->Proto, error);
  GetDecryptedJson(json, Crypto(), error);
  if (MayRetry(*request, error)) return AddRetryQueue(request);

  // Stored before the callbacks run, so that they already find the values of this spin.
  CacheSpinValues(*request);
  if (error.HasError()) {
    request->Fail(error);
    TriggerEvent(*request);
  } else {
    // Done gets a copy, which leaves the reply whole for CheckUserIdAndSession. The listeners run
    // before the user's ids are updated and so still see the old ones.
    request->Done(json);
    TriggerEvent(*request);
    CheckUserIdAndSession(json);
    CheckLatency(*request);
  }
}

void MyHTTP::CacheSpinValues(const WaitForHTTPReq& request) {
  if (!Contains(request, RELATIVE_SPIN_PROTOCOLS)) return;
  LatestSpinProto = request.Proto;
  LatestSpinElapsedSec = request.elapsed;
  LatestSpinRetryCount = request.retryCount;
  LatestSpinTimeout = 0;
  LatestSpinUUID = request.uuid;
}

void MyHTTP::TriggerEvent(WaitForHTTPReq& request) {
  // Global listeners hear of the request before those of its protocol, after failures as well as
  // successes.
  m_globalListeners.Raise(request);
  const auto subscribers = m_subscribers.find(request.Proto);
  if (subscribers != m_subscribers.end()) subscribers->second.Raise(request);
}

void MyHTTP::CheckUserIdAndSession(const Json& json) {
  const Json& data = JsonWrapper::GetObject(json, JSON_DATA);
  if (data.IsNull()) return;
  User& me = User::Me();
  // An empty id in the reply keeps the one the user has.
  if (auto id = JsonWrapper::GetString(data, POST_USERID); !id.empty()) me.UserID = std::move(id);
  if (auto id = JsonWrapper::GetString(data, "sessID"); !id.empty()) me.SessID = std::move(id);
  // Runs for each reply with a payload, even when neither id was in it, and after both have been
  // stored.
  Crypto().CreateSessionID(me.DeviceUID());
}

// Wider than MayRetry, which accepts HTTP_NOT_FINISHED alone. Any code from HTTP_INVALID_STATUS
// upwards counts here.
bool MyHTTP::IsRetryError(int code) {
  return code == ClientError::WWW_NETWORK || code == ClientError::WWW_HTTP ||
         code == ClientError::HTTP_NOT_FINISHED || code >= ClientError::HTTP_INVALID_STATUS ||
         code == ServerError::ERROR_WAIT_SPIN_PROSESSING ||
         code == ServerError::NO_RESPONSE_FROM_GAME_SERVER;
}

void MyHTTP::AddRetryQueue(const RequestPtr& request) {
  request->retryTime = Clock::Time();
  m_retryList.push_back(request);
}

// Erases every entry for the request, so one that was queued twice is sent once.
void MyHTTP::RemoveRetryQueue(const RequestPtr& request) { std::erase(m_retryList, request); }

// Empties the queue from the back, newest request first, then sleeps for the interval. A request
// queued during the sleep waits for the next round.
Routine MyHTTP::RetryHTTPRequest() {
  while (true) {
    while (!m_retryList.empty()) {
      const RequestPtr request = m_retryList.back();
      // Removed before the send, so that an entry which Dispatch might add for the same request is
      // not erased with it.
      RemoveRetryQueue(request);
      ++request->retryCount;
      ContainFaults([&] { Dispatch(request); });
    }
    co_await Seconds(SEND_RETRY_INTERVAL);
  }
}

// The calls themselves go on: the server may have acted on them already.
void MyHTTP::StopAllSend() {
  // Both lists are emptied before their requests are told. Abandon raises onAbandoned, and a
  // handler that sends or queues anew then changes a fresh list and not the one being walked.
  for (const RequestPtr& request : std::exchange(m_retryList, {})) request->Abandon();
  for (const InFlight& each : std::exchange(m_inFlight, {})) each.request->Abandon(each.call);
}

void MyHTTP::AddListener(const HTTPProtocol& protocol, const ServerListener& listener) {
  AddListener(protocol.Proto, listener);
}

void MyHTTP::AddListener(std::string_view proto, const ServerListener& listener) {
  // Adding an equal listener again has no effect, so one RemoveListener undoes any number of adds.
  if (!SubscriptionExists(proto, listener)) m_subscribers[std::string(proto)].Add(listener);
}

void MyHTTP::RemoveListener(const HTTPProtocol& protocol, const ServerListener& listener) {
  RemoveListener(protocol.Proto, listener);
}

// An emptied list stays, since it may be the one that is being raised.
void MyHTTP::RemoveListener(std::string_view proto, const ServerListener& listener) {
  const auto subscribers = m_subscribers.find(proto);
  if (subscribers != m_subscribers.end()) subscribers->second.RemoveOne(listener);
}

bool MyHTTP::SubscriptionExists(std::string_view proto, const ServerListener& listener) const {
  const auto subscribers = m_subscribers.find(proto);
  return subscribers != m_subscribers.end() && subscribers->second.Contains(listener);
}

}  // namespace lumora
