/*
 * Trims and extends slash-separated text and removes parts of strings, working on copies except in
 * `Clear`.
 */
#include "app/framework/extensions/string_extension.h"

namespace lumora::StringExtension {

// Removing a slash first keeps it from doubling: "a" and "a/" both give "a/".
std::string AddLastSlash(std::string_view text) { return RemoveLastSlash(text).append(SLASH); }

std::string RemoveLastSlash(std::string_view text) {
  if (text.ends_with(SLASH)) text.remove_suffix(SLASH.size());
  return std::string(text);
}

std::string RemoveWordsAfterLastSlash(std::string_view text, bool includeLastSlash) {
  const size_t slash = text.rfind(SLASH);
  if (slash == std::string_view::npos) return {};
  // "a/b/c" gives "a/b/" with the slash and "a/b" without it.
  return std::string(text.substr(0, includeLastSlash ? slash + SLASH.size() : slash));
}

std::string Minus(std::string text, std::string_view part) {
  // An empty `part` is found at 0 and erases nothing.
  if (const size_t at = text.find(part); at != std::string::npos) text.erase(at, part.size());
  return text;
}

void Clear(std::string& text) { std::string().swap(text); }

}  // namespace lumora::StringExtension
