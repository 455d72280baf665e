#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes as text.
namespace lumora {

// Lower case, two digits a byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

// The standard alphabet with padding. Decoding skips white space and refuses anything else odd.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

// Percent-escapes all but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
// Also reads "+" as a space. A "%" without two hexadecimal digits stays as it is.
std::string UrlUnescape(std::string_view text);

}  // namespace lumora
