#pragma once

#include <string>
#include <vector>

namespace lumora {

struct FormField {
  std::string name;
  std::string value;
};

enum class FormEncoding { Multipart, UrlEncoded };

// Each lane has its own connections, so a long download never holds up a call to the game server.
enum class HttpLane {
  Download,  // Several connections and no limit on the time a request may take.
  Tuned,     // As the process-wide HttpSettings say.
};

struct HttpRequest {
  enum class Method { Get, Post };

  std::string url;
  Method method = Method::Get;
  std::vector<FormField> form;  // The body of a POST, in this order.
  FormEncoding encoding = FormEncoding::Multipart;
  HttpLane lane = HttpLane::Download;
  // Sends it a second time if the first fails other than by timing out.
  bool retriesOnce = false;
  // Plain HTTP is otherwise accepted for loopback only. For pictures.
  bool allowsPlainHttp = false;
};

enum class HttpOutcome { Pending, Answered, Failed, Aborted, ConnectTimedOut, TimedOut };

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::Pending;
  int status = 0;
  std::string body;
  std::string error;  // Why there is no answer.

  static HttpResponse Answer(int status, std::string body) {
    return {.outcome = HttpOutcome::Answered, .status = status, .body = std::move(body)};
  }
  static HttpResponse Failure(std::string error, HttpOutcome outcome = HttpOutcome::Failed) {
    return {.outcome = outcome, .error = std::move(error)};
  }

  bool IsSuccess() const { return outcome == HttpOutcome::Answered && status / 100 == 2; }
  // The server answered, but not with success.
  bool IsHttpError() const { return outcome == HttpOutcome::Answered && !IsSuccess(); }
  // The request ended without an answer.
  bool IsNetworkError() const {
    return outcome != HttpOutcome::Pending && outcome != HttpOutcome::Answered;
  }
  // Describes either kind of error; empty otherwise.
  std::string ErrorText() const { return IsHttpError() ? "HTTP " + std::to_string(status) : error; }
};

struct HttpSettings {
  bool keepAlive = true;
  int maxConnectionsPerServer = 4;
  float maxIdleSeconds = 60;
  float connectTimeoutSeconds = 30;
  float requestTimeoutSeconds = 0;  // Zero for no limit.
  bool lowLatency = true;           // Sends small packets at once.
};

}  // namespace lumora
