#include "platform/base/log.h"

#include <fmt/core.h>

#include <utility>

namespace lumora {
namespace {
LogCapture* g_capture = nullptr;
}

void Log(LogLevel level, std::string_view message) {
  if (g_capture) {
    g_capture->m_sink(level, message);
  } else if (level != LogLevel::Info) {
    fmt::print(stderr, "{}: {}\n", level == LogLevel::Error ? "error" : "warning", message);
  }
}

LogCapture::LogCapture(Sink sink)
    : m_sink(std::move(sink)), m_outer(std::exchange(g_capture, this)) {}

LogCapture::~LogCapture() { g_capture = m_outer; }

}  // namespace lumora
