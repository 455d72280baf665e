/*
 * Turns bytes into hexadecimal, Base64 or percent-escaped text and back. Reading hexadecimal or
 * Base64 is all or nothing, whereas unescaping never refuses a text and keeps an escape it cannot
 * read. Hexadecimal and URL reading share one pair parser; Base64 is converted by OpenSSL after
 * the text has been checked here.
 */
#include "platform/base/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace lumora {
namespace {

// from_chars stops at the first character that is no digit, so "4g" ends short of `end` and gives
// none. A pair cut off by the end of the text fails on its size. Both cases of letters are read.
std::optional<char> ParseHexPair(std::string_view pair) {
  uint8_t byte = 0;
  const char* end = pair.data() + pair.size();
  if (pair.size() != 2 || std::from_chars(pair.data(), end, byte, 16).ptr != end)
    return std::nullopt;
  return static_cast<char>(byte);
}

// What each byte is to Base64 text, as the C locale's classes tell: a digit (a letter, a figure,
// "+" or "/"), white space, or neither.
enum Base64Class : uint8_t { kNeither, kDigit, kSpace };
constexpr auto kBase64Classes = [] {
  std::array<Base64Class, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool isDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '+' || c == '/';
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    const bool isSpace = c == ' ' || (c >= '\t' && c <= '\r');
    classes[c] = isDigit ? kDigit : isSpace ? kSpace : kNeither;
  }
  return classes;
}();

}  // namespace

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  // The byte must be unsigned to index the digits: 175 gives 175 / 16 = 10 and 175 % 16 = 15, so
  // "af".
  for (const unsigned char byte : bytes) text += {kDigits[byte / 16], kDigits[byte % 16]};
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  std::string bytes;
  // With an odd length the last pair holds one character, which refuses the whole text. An empty
  // text gives empty bytes.
  for (size_t i = 0; i < text.size(); i += 2) {
    const auto byte = ParseHexPair(text.substr(i, 2));
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for each group of three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. The NUL
  // that EVP_EncodeBlock adds falls on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                  reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // Line breaks and other white space are left out, on a copy only where the text has any.
  std::string spaceless;
  std::string_view digits = text;
  if (std::ranges::any_of(text, [](unsigned char c) { return kBase64Classes[c] == kSpace; })) {
    spaceless.assign(text);
    std::erase_if(spaceless, [](unsigned char c) { return kBase64Classes[c] == kSpace; });
    digits = spaceless;
  }

  // OpenSSL reads "=" as a zero wherever it stands and forgives junk at the end.
  size_t padding = 0;
  // Once a "=" has been seen, only more of them may follow.
  for (const unsigned char c : digits) {
    if (c == '=')
      ++padding;
    else if (padding > 0 || kBase64Classes[c] != kDigit)
      return std::nullopt;
  }
  if (digits.size() % 4 != 0 || padding > 2) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(digits.data()),
                      static_cast<int>(digits.size())) < 0)
    return std::nullopt;
  // OpenSSL decodes each "=" to zero bits and counts those bytes too: "QQ==" gives 3 bytes, of
  // which the 2 for padding are dropped.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string UrlEscape(std::string_view text) {
  std::string escaped;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
      escaped += static_cast<char>(c);
    else
      fmt::format_to(std::back_inserter(escaped), "%{:02X}", c);
  }
  return escaped;
}

std::string UrlUnescape(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // For a "%" at the very end, `substr` starts at the text's size, which is allowed and gives an
    // empty pair.
    if (const auto byte = text[i] == '%' ? ParseHexPair(text.substr(i + 1, 2)) : std::nullopt) {
      plain += *byte;
      // With the loop's own step this passes all three characters, so "%41" adds one "A".
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

}  // namespace lumora
