#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/net/crypto/crypto_interface.h"
#include "app/net/http/error_codes.h"
#include "app/net/http/listener_list.h"
#include "app/net/http/wait_for_http_req.h"
#include "platform/net/http_message.h"
#include "platform/scene/component.h"

namespace lumora {

class HttpCall;

// The client of the game server: wraps requests in the envelope, posts them, reads the replies and
// sends again what the network lost (docs/server-client.md).
//
//   const RequestPtr request = http.CreateRequest(protocol);
//   request->Add("inboxID", id);
//   co_await http.Claim(request);
class MyHTTP : public Component {
 public:
  static constexpr const char* REQUEST_METHOD_HTTPCLIENT = "httpclient";
  static constexpr const char* REQUEST_METHOD_WEBREQUEST = "webrequest";
  static constexpr const char* ACTION = "action";
  static constexpr const char* ACTION_QUERY = "query";
  static constexpr const char* ACTION_CLAIM = "claim";
  static constexpr const char* ACTION_REQUEST = "request";
  static constexpr const char* ACTION_MODIFY = "modify";
  static constexpr const char* ACTION_CHANGE = "change";
  static constexpr const char* ACTION_SET = "set";
  static constexpr const char* JSON_DATA = "data";
  static constexpr const char* JSON_ENCODE_GZIP = "encode_gz";
  static constexpr const char* JSON_ERROR = "error";
  static constexpr const char* JSON_ERROR_CODE = "errorCode";
  static constexpr const char* GAMESERVER = "gameServer";
  static constexpr const char* POST_APPVERSION = "appversion";
  static constexpr const char* POST_TIMESTAMP = "ts";
  static constexpr const char* POST_USERID = "userid";
  static constexpr const char* POST_STOREID = "storeid";
  static constexpr const char* POST_SESSID = "sessid";
  static constexpr const char* POST_RETRY = "retry";
  static constexpr const char* POST_SENT_TS = "sent_ts";
  static constexpr const char* POST_SIGNEDREQUEST = "signed_request";
  static constexpr const char* POST_PROTO = "proto";
  static constexpr float SEND_RETRY_INTERVAL = 1;

  // What the version check sets for the whole run. Until then nothing is retried.
  static const std::string& MYHTTP_REQUEST_METHOD();
  static bool IsUseHttpClient() { return MYHTTP_REQUEST_METHOD() == REQUEST_METHOD_HTTPCLIENT; }
  static int MYHTTP_RETRY_COUNT();
  static float MYHTTP_RETRY_DELAY();
  static int WWW_SPIN_DELAY_THRESHOLD();
  static void SetMyHTtpRequestMethod(std::string method);
  static void SetMyHttpRetryCount(int count);
  static void SetMyHttpRetryDelay(int seconds);
  static void SetSpinLogThreshold(int seconds);  // Below 1 gives the default.

  // An override calls this first, and then fills the lists of protocols.
  virtual void Init(std::string webPath, std::string appVersion, int storeId);
  ICrypto& Crypto() const;  // A fault before `Init`.

  // A request with the fields that every body has.
  virtual RequestPtr CreateRequest(const HTTPProtocol& protocol);
  RequestPtr Send(const HTTPProtocol& protocol) { return Send(CreateRequest(protocol)); }
  RequestPtr Send(RequestPtr request, RequestCallback onComplete = {});
  // By web request, whichever sender the server chose.
  RequestPtr SendWebRequest(RequestPtr request);

  // These add the action word and send.
  RequestPtr SendAction(std::string_view action, RequestPtr request, RequestCallback done = {});
  RequestPtr Query(RequestPtr request, RequestCallback done = {});
  RequestPtr Claim(RequestPtr request, RequestCallback done = {});
  RequestPtr Request(RequestPtr request, RequestCallback done = {});
  RequestPtr Modify(RequestPtr request, RequestCallback done = {});
  RequestPtr Change(RequestPtr request, RequestCallback done = {});
  RequestPtr Set(RequestPtr request, RequestCallback done = {});

  // Abandons what the HTTP client has in flight and what waits to be sent again. Web requests go
  // on.
  void StopAllSend();
  // Nothing is in flight and nothing waits to be sent again.
  bool IsIdle() const { return m_inFlight.empty() && m_retryList.empty() && m_webRequests == 0; }
  void ResetSlotValues();

  // Listeners hear of failed requests too. Those of every request come first, and may be added
  // twice; one of a single proto is added once.
  void AddListener(const ServerListener& listener) { m_globalListeners.Add(listener); }
  void AddListener(const HTTPProtocol& protocol, const ServerListener& listener);
  void AddListener(std::string_view proto, const ServerListener& listener);
  void RemoveListener(const ServerListener& listener) { m_globalListeners.RemoveOne(listener); }
  void RemoveListener(const HTTPProtocol& protocol, const ServerListener& listener);
  void RemoveListener(std::string_view proto, const ServerListener& listener);
  bool SubscriptionExists(std::string_view proto, const ServerListener& listener) const;

  static bool Contains(const WaitForHTTPReq& request, const std::vector<HTTPProtocol>& list);
  static bool Contains(std::string_view proto, const std::vector<HTTPProtocol>& list);
  // Whether a failure is of a passing kind. The client's own rule is narrower.
  static bool IsRetryError(int code);

  std::string WebPath;
  std::string AppVersion;
  int StoreID = 0;
  std::vector<HTTPProtocol> IGNORE_LOG_PROTOCOLS;
  std::vector<HTTPProtocol> RELATIVE_SPIN_PROTOCOLS;

  // About spin requests, since the slot scene was last left.
  int SpinReqCount = 0;
  std::string LatestSpinProto;
  float LatestSpinElapsedSec = 0;
  int LatestSpinRetryCount = 0;
  int LatestSpinTimeout = 0;
  std::string LatestSpinUUID;

 protected:
  // The "userid" of the body and of the form.
  virtual std::string UserIDFor(std::string_view proto) const;
  virtual HttpRequest CreateHttpClientForm(const std::string& uri, const WaitForHTTPReq& request);
  virtual std::vector<FormField> CreateWebRequestForm(const std::string& uri,
                                                      const WaitForHTTPReq& request);
  virtual void SendByHttpClient(const RequestPtr& request);
  virtual void SendByWebRequest(const RequestPtr& request);
  // Ends the request, or queues it to be sent again. `json` is null when `error` says why.
  virtual void CheckResponseResult(const RequestPtr& request, Json json, ErrorData error);
  // After a successful reply has been delivered.
  virtual void CheckLatency(WaitForHTTPReq& /*request*/) {}

 private:
  struct InFlight {
    std::shared_ptr<HttpCall> call;
    RequestPtr request;
  };

  void Dispatch(const RequestPtr& request);
  void MarkSent(WaitForHTTPReq& request);
  std::string GetReqUUID(const WaitForHTTPReq& request);
  std::vector<FormField> CreateForm(const WaitForHTTPReq& request, bool useRetry) const;
  Routine SendReq(RequestPtr request, HttpRequest post);

  void OnFinished(const HttpCall& call);
  void CacheSpinValues(const WaitForHTTPReq& request);
  void TriggerEvent(WaitForHTTPReq& request);
  void CheckUserIdAndSession(const Json& json);
  void AddRetryQueue(const RequestPtr& request);
  void RemoveRetryQueue(const RequestPtr& request);
  Routine RetryHTTPRequest();

  std::unique_ptr<ICrypto> m_crypto;
  std::vector<InFlight> m_inFlight;
  int m_webRequests = 0;
  std::vector<RequestPtr> m_retryList;
  RoutineHandle m_retrying;
  ListenerList m_globalListeners;
  std::map<std::string, ListenerList, std::less<>> m_subscribers;
};

}  // namespace lumora
