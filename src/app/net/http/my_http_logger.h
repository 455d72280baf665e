#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/scene/object.h"

namespace lumora {

// Collects the HTTP client's messages since the last request to the game server was sent.
class MyHTTPLogger final : public Object {
 public:
  // The least severe kind of message that is collected.
  enum Threshold : int { kAll, kInformation, kWarnings, kErrors, kExceptions, kNothing };

  explicit MyHTTPLogger(int level) : Level(level) {}
  // Makes a new logger the HTTP client's, in place of any earlier one.
  static void Install(int level);

  void Verbose(std::string_view division, std::string_view text) const;
  void Information(std::string_view division, std::string_view text) const;
  void Warning(std::string_view division, std::string_view text) const;
  void Error(std::string_view division, std::string_view text) const;
  // A numbered line for `fault` and for each exception nested in it.
  void Exception(std::string_view division, std::string_view message,
                 const std::exception* fault) const;

  // The local time in ticks of 100 ns since the year 1.
  static std::string GetFormattedTime();
  static void ClearLogBuilder();
  // Also empties the buffer.
  static std::string GetAllLog();

  int Level;
  // For whoever displays the log; the buffer holds bare messages.
  std::string FormatVerbose = "[{0}] D [{1}]: {2}";
  std::string FormatInfo = "[{0}] I [{1}]: {2}";
  std::string FormatWarn = "[{0}] W [{1}]: {2}";
  std::string FormatErr = "[{0}] Err [{1}]: {2}";
  std::string FormatEx = "[{0}] Ex [{1}]: {2} - Message: {3}  StackTrace: {4}";

 private:
  void Append(Threshold severity, std::string_view text) const;
};

}  // namespace lumora
