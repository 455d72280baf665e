#pragma once

#include <functional>
#include <string_view>

namespace lumora {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Takes the log for as long as it lives. Without one, warnings and errors go to standard error.
class LogCapture {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  explicit LogCapture(Sink sink);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

 private:
  friend void Log(LogLevel, std::string_view);
  Sink m_sink;
  LogCapture* m_outer;
};

}  // namespace lumora
