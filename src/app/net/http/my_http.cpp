// The sending half of MyHTTP; my_http_replies.cpp has the other.

#include "app/net/http/my_http.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/framework/scenes/vesk_scene.h"
#include "app/net/crypto/lm_crypto.h"
#include "app/net/http/http_client_setting.h"
#include "app/net/http/my_http_logger.h"
#include "app/net/http/reply_reading.h"
#include "app/net/user/user.h"
#include "app/net/utilities/time_util.h"
#include "platform/net/http.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr int kDefaultSpinLogThreshold = 10;

struct ServerChoices {
  std::string requestMethod = MyHTTP::REQUEST_METHOD_HTTPCLIENT;
  int retryCount = 0;
  float retryDelay = 0;
  int spinLogThreshold = 0;
};

ServerChoices& Choices() { return Service<ServerChoices>(); }

}  // namespace

const std::string& MyHTTP::MYHTTP_REQUEST_METHOD() { return Choices().requestMethod; }
int MyHTTP::MYHTTP_RETRY_COUNT() { return Choices().retryCount; }
float MyHTTP::MYHTTP_RETRY_DELAY() { return Choices().retryDelay; }
int MyHTTP::WWW_SPIN_DELAY_THRESHOLD() { return Choices().spinLogThreshold; }

void MyHTTP::SetMyHTtpRequestMethod(std::string method) {
  Choices().requestMethod = std::move(method);
}
void MyHTTP::SetMyHttpRetryCount(int count) { Choices().retryCount = count; }
void MyHTTP::SetMyHttpRetryDelay(int seconds) {
  Choices().retryDelay = static_cast<float>(seconds);
}

void MyHTTP::SetSpinLogThreshold(int seconds) {
  Choices().spinLogThreshold = seconds < 1 ? kDefaultSpinLogThreshold : seconds;
}

void MyHTTP::Init(std::string webPath, std::string appVersion, int storeId) {
  WebPath = std::move(webPath);
  AppVersion = std::move(appVersion);
  StoreID = storeId;
  m_crypto = std::make_unique<LMCrypto>();
  SetSpinLogThreshold(kDefaultSpinLogThreshold);
  if (!m_retrying.IsRunning()) m_retrying = StartRoutine(RetryHTTPRequest());
}

ICrypto& MyHTTP::Crypto() const {
  if (!m_crypto) throw Fault("MyHTTP is used before Init");
  return *m_crypto;
}

std::string MyHTTP::UserIDFor(std::string_view /*proto*/) const { return User::Me().UserID; }

RequestPtr MyHTTP::CreateRequest(const HTTPProtocol& protocol) {
  const User& me = User::Me();
  if (Crypto().SessionID().empty()) Crypto().CreateSessionID(me.DeviceUID());

  auto request = std::make_shared<WaitForHTTPReq>();
  request->Protocol = protocol;
  request->Proto = protocol.Proto;
  request->Path = WebPath + std::string(protocol.Path);
  request->Add(POST_TIMESTAMP, request->TimeStamp)
      .Add(POST_USERID, UserIDFor(protocol.Proto))
      .Add(POST_SESSID, Crypto().SessionID())
      .Add("guest", !me.IsFBLogin() && !me.IsSNSLogin());
  if (VeskScene::IsSlotScene()) {
    request->Add("slotID", VeskScene::CurrentSlotID()).Add("slotid", VeskScene::CurrentSlotID());
  }
  return request;
}

RequestPtr MyHTTP::Send(RequestPtr request, RequestCallback onComplete) {
  request->OnComplete(std::move(onComplete));
  HttpClientSetting::SetMode(HttpClientSetting::Mode::MyHTTP);
  MyHTTPLogger::ClearLogBuilder();
  Dispatch(request);
  return request;
}

RequestPtr MyHTTP::SendWebRequest(RequestPtr request) {
  SendByWebRequest(request);
  return request;
}

RequestPtr MyHTTP::SendAction(std::string_view action, RequestPtr request, RequestCallback done) {
  request->Add(ACTION, action);
  return Send(std::move(request), std::move(done));
}

RequestPtr MyHTTP::Query(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_QUERY, std::move(request), std::move(done));
}

RequestPtr MyHTTP::Claim(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_CLAIM, std::move(request), std::move(done));
}

RequestPtr MyHTTP::Request(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_REQUEST, std::move(request), std::move(done));
}

RequestPtr MyHTTP::Modify(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_MODIFY, std::move(request), std::move(done));
}

RequestPtr MyHTTP::Change(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_CHANGE, std::move(request), std::move(done));
}

RequestPtr MyHTTP::Set(RequestPtr request, RequestCallback done) {
  return SendAction(ACTION_SET, std::move(request), std::move(done));
}

void MyHTTP::Dispatch(const RequestPtr& request) {
  if (IsUseHttpClient()) {
    SendByHttpClient(request);
  } else {
    SendByWebRequest(request);
  }
}

void MyHTTP::SendByHttpClient(const RequestPtr& request) {
  MarkSent(*request);
  HttpRequest post = CreateHttpClientForm(request->Path, *request);
  m_inFlight.push_back(
      {Service<Http>().Send(std::move(post), {this, &MyHTTP::OnFinished}), request});
}

void MyHTTP::SendByWebRequest(const RequestPtr& request) {
  MarkSent(*request);
  StartRoutine(SendReq(request, {.url = request->Path,
                                 .method = HttpRequest::Method::Post,
                                 .form = CreateWebRequestForm(request->Path, *request)}));
}

Routine MyHTTP::SendReq(RequestPtr request, HttpRequest post) {
  ++m_webRequests;
  const auto call = co_await Service<Http>().Send(std::move(post));
  --m_webRequests;
  ErrorData error;
  Json json = GetJsonFromWebRequest(call->Response(), error);
  CheckResponseResult(request, std::move(json), std::move(error));
}

// The body is fixed by the first send, which is how the server knows a repeat.
void MyHTTP::MarkSent(WaitForHTTPReq& request) {
  int& reportedRetries = HttpClientSetting::Current().RetryCount;
  reportedRetries = std::max(reportedRetries, 0);
  if (request.uuid.empty()) {
    request.uuid = GetReqUUID(request);
    request.Add("uuid", request.uuid);
    request.startTime = Clock::Time();
  }
  request.isStart = true;
}

std::string MyHTTP::GetReqUUID(const WaitForHTTPReq& request) {
  if (!Contains(request, RELATIVE_SPIN_PROTOCOLS)) return std::to_string(request.TimeStamp);
  return fmt::format("{}_{}", request.TimeStamp, ++SpinReqCount);
}

HttpRequest MyHTTP::CreateHttpClientForm(const std::string& uri, const WaitForHTTPReq& request) {
  const bool useRetry = HttpClientSetting::Current().UseRetry;
  return {.url = uri,
          .method = HttpRequest::Method::Post,
          .form = CreateForm(request, useRetry),
          .lane = HttpLane::Tuned,
          .retriesOnce = useRetry};
}

std::vector<FormField> MyHTTP::CreateWebRequestForm(const std::string& /*uri*/,
                                                    const WaitForHTTPReq& request) {
  return CreateForm(request, HttpClientSetting::HttpSetting().UseRetry);
}

std::vector<FormField> MyHTTP::CreateForm(const WaitForHTTPReq& request, bool useRetry) const {
  std::vector<FormField> form = {
      {POST_SESSID, Crypto().SessionID()},
      {POST_PROTO, request.Proto},
      {POST_APPVERSION, AppVersion},
      {POST_USERID, UserIDFor(request.Proto)},
      {POST_STOREID, std::to_string(StoreID)},
      {"accept_gz", "1"},
      {POST_SIGNEDREQUEST, Crypto().Encrypt(request.ReqJsonStr())},
      {POST_SENT_TS, std::to_string(TimeUtil::CurrentMilliSecond())},
      {"IsKeepAlive", HttpClientSetting::FlagText(HttpClientSetting::HttpSetting().Keepalive)},
      {"UseRetry", HttpClientSetting::FlagText(useRetry)},
  };
  if (request.retryCount > 0) form.push_back({POST_RETRY, std::to_string(request.retryCount)});
  return form;
}

void MyHTTP::ResetSlotValues() {
  LatestSpinUUID.clear();
  SpinReqCount = 0;
  LatestSpinRetryCount = 0;
}

bool MyHTTP::Contains(const WaitForHTTPReq& request, const std::vector<HTTPProtocol>& list) {
  return Contains(request.Proto, list);
}

bool MyHTTP::Contains(std::string_view proto, const std::vector<HTTPProtocol>& list) {
  return !proto.empty() && std::ranges::find(list, proto, &HTTPProtocol::Proto) != list.end();
}

}  // namespace lumora
