#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora::StringExtension {

inline constexpr std::string_view SLASH = "/";

inline bool IsEmpty(std::string_view text) { return text.empty(); }
inline bool IsNotEmpty(std::string_view text) { return !text.empty(); }
// A missing text equals only a missing text.
inline bool EqualString(std::optional<std::string_view> a, std::optional<std::string_view> b) {
  return a == b;
}

std::string AddLastSlash(std::string_view text);
// Removes one at most.
std::string RemoveLastSlash(std::string_view text);
// Empty for a text without a slash.
std::string RemoveWordsAfterLastSlash(std::string_view text, bool includeLastSlash);
// The text without the first occurrence of `part`.
std::string Minus(std::string text, std::string_view part);
// Also gives up the memory.
void Clear(std::string& text);

}  // namespace lumora::StringExtension
