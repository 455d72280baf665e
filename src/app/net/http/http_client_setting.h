#pragma once

#include <cstdint>
#include <string>

#include "platform/base/json.h"

namespace lumora {

// A named set of values for the HTTP client. Before `Init` both sets have their defaults.
class HttpClientSetting {
 public:
  enum class Mode { None, MyHTTP, MyLoad };

  explicit HttpClientSetting(std::string nickName) : NickName(std::move(nickName)) {}

  // `json` is the version check's transport object, or null. Also installs a `MyHTTPLogger`.
  static void Init(const Json& json, int logLevel);
  // Makes that set the current one and applies it to the HTTP client.
  static void SetMode(Mode mode);
  static HttpClientSetting& HttpSetting();  // For the game server.
  static HttpClientSetting& LoadSetting();  // For pictures.
  static HttpClientSetting& Current();

  // Overwrites every value, also those that `json` lacks.
  void SetJson(const Json& json);
  std::string ToString() const;
  // As the server and the reports spell them: "True", and "00:00:15".
  static const char* FlagText(bool flag) { return flag ? "True" : "False"; }
  static std::string TimeSpanText(double seconds);

  std::string NickName;
  bool Keepalive = true;
  uint8_t MaxConnectionPerServer = 1;
  double MaxConnectionIdleTime = 60;  // These three are seconds.
  double ConnectTimeout = 30;
  double RequestTimeout = 15;
  bool TryToMinimizeTCPLatency = true;
  bool UseRetry = true;
  int RetryCount = 1;  // Only reported.
};

}  // namespace lumora
