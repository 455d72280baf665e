/*
 * Gathers the HTTP layer's messages as lines of one shared text and hands that text out on
 * request. The severity methods all go through Append, which weighs the message against Level and
 * adds it to the LogBuffer service. The text lives in that service and not in a logger, so the
 * static methods reach it without an instance, and a newly installed logger goes on adding to the
 * same text.
 */
#include "app/net/http/my_http_logger.h"

#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

// 719,162 days of 86,400,000 ms each.
constexpr int64_t kMillisecondsFromYear1To1970 = 62'135'596'800'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr const char* kDivision = "Http";

struct LogBuffer {
  std::string text;
};

// Exceptions carry no stack trace, so each line ends with the space that would precede it.
std::string DescribeChain(const std::exception& fault, int position) {
  std::string lines = fmt::format("{}: {} ", position, fault.what());
  try {
    // Does nothing when no exception is nested, which ends the recursion. A fault "a" that wraps
    // "b" gives "1: a ", a line break and "2: b ".
    std::rethrow_if_nested(fault);
  } catch (const std::exception& inner) {
    lines += "\n" + DescribeChain(inner, position + 1);
  } catch (...) {
    // What is not a std::exception cannot be looked into, so the chain stops here.
    lines += fmt::format("\n{}: unknown ", position + 1);
  }
  return lines;
}

}  // namespace

void MyHTTPLogger::Install(int level) {
  Http& http = Service<Http>();
  MyHTTPLogger& logger = Provide<MyHTTPLogger>(std::make_unique<MyHTTPLogger>(level));
  http.onMessage.Subscribe(&logger, [&logger](LogLevel severity, const std::string& text) {
    switch (severity) {
      case LogLevel::Info: return logger.Information(kDivision, text);
      case LogLevel::Warning: return logger.Warning(kDivision, text);
      case LogLevel::Error: return logger.Error(kDivision, text);
    }
  });
}

void MyHTTPLogger::Verbose(std::string_view, std::string_view text) const { Append(kAll, text); }

void MyHTTPLogger::Information(std::string_view, std::string_view text) const {
  Append(kInformation, text);
}

void MyHTTPLogger::Warning(std::string_view, std::string_view text) const {
  Append(kWarnings, text);
}

void MyHTTPLogger::Error(std::string_view, std::string_view text) const { Append(kErrors, text); }

void MyHTTPLogger::Exception(std::string_view, std::string_view,
                             const std::exception* fault) const {
  Append(kExceptions, fault ? DescribeChain(*fault, 1) : "null");
}

void MyHTTPLogger::Append(Threshold severity, std::string_view text) const {
  // With Level at kWarnings (2), kInformation (1) is dropped and kErrors (3) is kept. kNothing
  // lies above every severity that is passed in.
  if (Level <= severity) Service<LogBuffer>().text.append(text).push_back('\n');
}

std::string MyHTTPLogger::GetFormattedTime() {
  const int64_t local = Calendar::UnixMilliseconds() + Calendar::UtcOffsetSeconds() * int64_t{1000};
  // With no UTC offset, Unix time 0 gives 621355968000000000.
  return std::to_string((local + kMillisecondsFromYear1To1970) * kTicksPerMillisecond);
}

void MyHTTPLogger::ClearLogBuilder() { Service<LogBuffer>().text.clear(); }

std::string MyHTTPLogger::GetAllLog() { return std::exchange(Service<LogBuffer>().text, {}); }

}  // namespace lumora
