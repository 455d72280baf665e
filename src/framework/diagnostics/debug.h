/*
 * Offers logging and assertion calls whose effect is fixed at compile time by kIsOn. A
 * FormattingWriter builds the message and passes it to the Writer of the same level, which adds
 * the node's path and hands it to the platform log. The constants at the end are callable objects,
 * one for each level and style.
 */
#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/scene/node.h"

// The developers' log. Unless the build defines LOG, nothing here formats, writes or throws.
// An entry with a `context` names that node.
namespace lumora::Debug {

#ifdef LOG
inline constexpr bool kIsOn = true;
#else
inline constexpr bool kIsOn = false;
#endif

#ifdef NDEBUG
// Follows NDEBUG alone, so it says nothing about whether logging is on.
inline constexpr bool isDebugBuild = false;
#else
inline constexpr bool isDebugBuild = true;
#endif

namespace detail {

template <LogLevel Level>
struct Writer {
  void operator()(const auto& message, const Node* context = nullptr) const {
    if constexpr (kIsOn) {
      // The message "x" with a node at path A/B is written as "x (A/B)"; a null context adds
      // nothing.
      lumora::Log(Level, fmt::to_string(message) + (context ? " (" + context->Path() + ")" : ""));
    }
  }
};

template <LogLevel Level>
struct FormattingWriter {
  template <class... Args>
  void operator()(const Node* context, fmt::format_string<const Args&...> format,
                  const Args&... args) const {
    // The arguments are evaluated at the call even with logging off; just the formatting is
    // skipped.
    if constexpr (kIsOn) Writer<Level>()(fmt::format(format, args...), context);
  }
  template <class... Args>
  void operator()(fmt::format_string<const Args&...> format, const Args&... args) const {
    if constexpr (kIsOn) Writer<Level>()(fmt::format(format, args...));
  }
};

}  // namespace detail

// (message) or (message, context).
inline constexpr detail::Writer<LogLevel::Info> Log;
inline constexpr detail::Writer<LogLevel::Warning> LogWarning;
inline constexpr detail::Writer<LogLevel::Error> LogError;

// (format, args...) or (context, format, args...).
inline constexpr detail::FormattingWriter<LogLevel::Info> LogFormat;
inline constexpr detail::FormattingWriter<LogLevel::Warning> LogWarningFormat;
inline constexpr detail::FormattingWriter<LogLevel::Error> LogErrorFormat;

// Exceptions are logged as warnings, not errors.
inline void LogException(const std::exception& e) { LogWarning(e.what()); }

inline void Assert(bool condition, std::string_view msg = {}) {
  // The condition is evaluated in every build, but with logging off a false one lets execution
  // continue, so later code cannot count on it.
  if (kIsOn && !condition) throw Fault(std::string(msg));
}

}  // namespace lumora::Debug
