#include "app/net/http/http_client_setting.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/net/http/my_http_logger.h"
#include "app/net/utilities/time_util.h"
#include "framework/json/json_wrapper.h"
#include "platform/net/http.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

struct Sets {
  Sets() {
    load.MaxConnectionPerServer = 4;
    load.RequestTimeout = 30;
  }

  HttpClientSetting http{"MyHTTP"};
  HttpClientSetting load{"MyLoad"};
  bool isLoadCurrent = false;
};

}  // namespace

void HttpClientSetting::Init(const Json& json, int logLevel) {
  Service<Sets>() = {};
  if (!json.IsNull()) HttpSetting().SetJson(json);
  SetMode(Mode::MyHTTP);
  MyHTTPLogger::Install(logLevel);
}

void HttpClientSetting::SetMode(Mode mode) {
  if (mode == Mode::None) return;
  Service<Sets>().isLoadCurrent = mode == Mode::MyLoad;
  const HttpClientSetting& set = Current();
  Service<Http>().settings = {.keepAlive = set.Keepalive,
                              .maxConnectionsPerServer = set.MaxConnectionPerServer,
                              .maxIdleSeconds = static_cast<float>(set.MaxConnectionIdleTime),
                              .connectTimeoutSeconds = static_cast<float>(set.ConnectTimeout),
                              .requestTimeoutSeconds = static_cast<float>(set.RequestTimeout),
                              .lowLatency = set.TryToMinimizeTCPLatency};
}

HttpClientSetting& HttpClientSetting::HttpSetting() { return Service<Sets>().http; }

HttpClientSetting& HttpClientSetting::LoadSetting() { return Service<Sets>().load; }

HttpClientSetting& HttpClientSetting::Current() {
  return Service<Sets>().isLoadCurrent ? LoadSetting() : HttpSetting();
}

void HttpClientSetting::SetJson(const Json& json) {
  using namespace JsonWrapper;
  const HttpClientSetting dv(NickName);
  Keepalive = GetBoolean(json, "keepalive", dv.Keepalive);
  MaxConnectionPerServer =
      static_cast<uint8_t>(GetInt(json, "max_connections", dv.MaxConnectionPerServer));
  MaxConnectionIdleTime = GetDouble(json, "keepalive_timeout", dv.MaxConnectionIdleTime);
  ConnectTimeout = GetDouble(json, "connect_timeout", dv.ConnectTimeout);
  RequestTimeout = GetDouble(json, "request_timeout", dv.RequestTimeout);
  TryToMinimizeTCPLatency = GetBoolean(json, "trytominimizetcplatency", dv.TryToMinimizeTCPLatency);
  UseRetry = GetBoolean(json, "use_retry", dv.UseRetry);
  RetryCount = GetInt(json, "retry_count", 0);
}

std::string HttpClientSetting::ToString() const {
  return fmt::format(
      "{} Setting\nKeepAliveDefaultValue: {}\nMaxConnectionPerServer: {}\nMaxConnectionIdleTime: {}"
      "\nConnectTimeout: {}\nRequestTimeout: {}\nTryToMinimizeTCPLatency: {}\nUseRetry: {}"
      "\nRetryCount: {}",
      NickName, FlagText(Keepalive), MaxConnectionPerServer, TimeSpanText(MaxConnectionIdleTime),
      TimeSpanText(ConnectTimeout), TimeSpanText(RequestTimeout), FlagText(TryToMinimizeTCPLatency),
      FlagText(UseRetry), RetryCount);
}

std::string HttpClientSetting::TimeSpanText(double seconds) {
  const double inRange = seconds > 0 ? std::min<double>(seconds, INT32_MAX) : 0;
  return TimeUtil::GetLeftTime(static_cast<int64_t>(inRange), true);
}

}  // namespace lumora
