/*
 * Parses numbers, flags, hex and URL parameters, and formats amounts, sprite tags and country
 * codes. The numeric parsers share ParseNumber, which answers with the caller's default instead of
 * throwing. Split and Trim return views into their argument, so the text must outlive the results.
 */
#include "framework/text/string_util.h"

#include <fmt/format.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/text/unit_amount.h"
#include "framework/text/utf8.h"
#include "platform/base/encoding.h"

namespace lumora::StringUtil {
namespace {

// A character's position is its sprite number, so the order matters: "7" is 7, "," is 10 and "$"
// is 12.
constexpr std::string_view kEmojiCharacters = "0123456789,.$";

// clang-format off
using enum SystemLanguage;
// The entry for Unknown must stay, because ToCountryCode falls back to it and would otherwise call
// itself without end.
constexpr std::pair<SystemLanguage, std::string_view> COUTRY_CODES[] = {
    {Afrikaans, "ZA"},  {Arabic, "SA"},     {Basque, "US"},     {Belarusian, "BY"},
    {Bulgarian, "BG"},  {Catalan, "ES"},    {Chinese, "CN"},    {Czech, "CZ"},
    {Danish, "DK"},     {Dutch, "BE"},      {English, "US"},    {Estonian, "EE"},
    {Faroese, "FO"},    {Finnish, "FI"},    {French, "FR"},     {German, "DE"},
    {Greek, "GR"},      {Hebrew, "IL"},     {Hungarian, "HU"},  {Icelandic, "IS"},
    {Indonesian, "ID"}, {Italian, "IT"},    {Japanese, "JP"},   {Korean, "KR"},
    {Latvian, "LV"},    {Lithuanian, "LT"}, {Norwegian, "NO"},  {Polish, "PL"},
    {Portuguese, "PT"}, {Romanian, "RO"},   {Russian, "RU"},    {SerboCroatian, "HR"},
    {Slovak, "SK"},     {Slovenian, "SI"},  {Spanish, "ES"},    {Swedish, "SE"},
    {Thai, "TH"},       {Turkish, "TR"},    {Ukrainian, "UA"},  {Vietnamese, "VN"},
    {ChineseSimplified, "CN"}, {ChineseTraditional, "CN"}, {Unknown, "US"},
};
// clang-format on

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives `dv` unless the whole trimmed text is a number that fits T. For an int, "12" is read,
// while "12x", "1.5", "1,000" and an overflow give the default.
template <class T>
T ParseNumber(std::string_view text, T dv) {
  text = Trim(text);
  const bool isNegative = text.starts_with('-');
  if (isNegative || text.starts_with('+')) text.remove_prefix(1);
  // Stops a second sign, as in "+-5", and words such as "inf" and "nan" that from_chars would
  // accept for floating types.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return dv;

  std::string number(text);
  if constexpr (std::is_floating_point_v<T>) {
    // Commas are dropped only before the point or exponent: "1,234.5" becomes 1234.5, but "1.2,3"
    // gives the default.
    const auto wholeEnd = number.begin() + std::min(number.find_first_of(".eE"), number.size());
    number.erase(std::remove(number.begin(), wholeEnd, ','), wholeEnd);
  }
  // The sign goes back before parsing so that the lowest value, whose magnitude does not fit T,
  // can be read.
  if (isNegative && std::is_signed_v<T>) number.insert(0, "-");

  T value{};
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  if (error != std::errc() || stop != end) return dv;
  // For unsigned types "-0" is 0 and any other negative number gives the default.
  return isNegative && std::is_unsigned_v<T> && value != 0 ? dv : value;
}

}  // namespace

int ParseInt(std::string_view text, int dv) { return ParseNumber(text, dv); }
int64_t ParseLong(std::string_view text, int64_t dv) { return ParseNumber(text, dv); }
uint64_t ParseULong(std::string_view text, uint64_t dv) { return ParseNumber(text, dv); }
float ParseFloat(std::string_view text, float dv) { return ParseNumber(text, dv); }
double ParseDouble(std::string_view text, double dv) { return ParseNumber(text, dv); }

bool ParseBoolean(std::string_view text, bool dv) {
  const std::string word = ToLower(Trim(text));
  return word == "true" || (word != "false" && dv);
}

std::optional<int> TryParseInt(std::string_view text) {
  // INT64_MAX never fits an int, so as the default it makes unreadable text fail the same range
  // check as a number that is too large.
  const int64_t number = ParseLong(text, INT64_MAX);
  return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
}

std::string GroupDigits(std::string number) {
  const int firstDigit = number.starts_with('-') ? 1 : 0;
  // Works from the right so that a new comma does not shift the places still to come: "1234567"
  // becomes "1234,567", then "1,234,567". Stopping at the first digit keeps "-123" from becoming
  // "-,123".
  for (int at = static_cast<int>(number.size()) - 3; at > firstDigit; at -= 3) {
    number.insert(at, ",");
  }
  return number;
}

std::string ToComma(std::string_view text) { return text.empty() ? "" : ToComma(ParseULong(text)); }

std::string ToUnit(int64_t value, int64_t unitMinValue, int64_t decimalPlace, int minUnitLevel,
                   int maxUnitLevel) {
  // Units are chosen by magnitude and the sign is put back afterwards; without a fitting unit the
  // value is written with commas.
  const auto amount =
      UnitAmount::Of(MagnitudeOf(value), {unitMinValue, decimalPlace, minUnitLevel, maxUnitLevel});
  if (!amount) return ToComma(value);
  return (value < 0 ? "-" : "") + amount->Trimmed();
}

std::string ToUnitPosition(int64_t value, int targetCount) {
  size_t level = 0;
  while (level + 1 < UNIT_THOUSANDS.size() &&
         std::ssize(std::to_string(value)) + (level > 0 ? 1 : 0) > targetCount) {
    value /= 1000;
    ++level;
  }
  return ToComma(value).append(UNIT_THOUSANDS[level]);
}

std::string GetEmojiString(char character) {
  // A character without a sprite gives no tag, so it disappears from a longer text.
  const size_t index = kEmojiCharacters.find(character);
  return index == std::string_view::npos ? "" : fmt::format("<sprite={0}>", index);
}

std::string GetEmojiString(std::string_view text) {
  std::string tags;
  for (const char character : text) tags += GetEmojiString(character);
  return tags;
}

std::optional<std::map<std::string, std::string>> ParseURLParameter(std::string_view url) {
  // The views below point into this string, so it has to live until the map holds its copies.
  const std::string plain = UrlUnescape(url);
  const size_t mark = plain.find('?');
  if (mark == std::string::npos) return std::nullopt;
  const std::string_view query = Trim(std::string_view(plain).substr(mark + 1));
  if (query.empty()) return std::nullopt;

  std::map<std::string, std::string> parameters;
  for (const std::string_view part : Split(query, '&')) {
    if (part.empty()) continue;
    const std::vector<std::string_view> pieces = Split(part, '=');
    // With exactly three pieces the first is skipped: "a=b=c" sets b to c. A part without "=" gets
    // an empty value, and a repeated name keeps the last one.
    const size_t key = pieces.size() == 3 ? 1 : 0;
    parameters[std::string(Trim(pieces[key]))] = pieces.size() > 1 ? Trim(pieces[key + 1]) : "";
  }
  return parameters;
}

std::optional<std::string> GetBytes(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string bytes;
  for (const std::string_view character : SplitCharacters(text)) {
    // Each character beyond ASCII becomes a single "?", however many bytes it takes in UTF-8.
    bytes += static_cast<unsigned char>(character.front()) < 0x80 ? character.front() : '?';
  }
  return bytes;
}

std::string ConvertHexStringToByteArray(std::string_view hexString) {
  if (hexString.size() % 2 != 0) {
    throw std::invalid_argument(
        fmt::format("The binary key cannot have an odd number of digits: {0}", hexString));
  }
  std::optional<std::string> bytes = FromHex(hexString);
  if (!bytes) throw std::invalid_argument("The binary key is not hexadecimal");
  return *std::move(bytes);
}

std::string_view ToCountryCode(SystemLanguage language) {
  for (const auto& [each, code] : COUTRY_CODES) {
    if (each == language) return code;
  }
  return ToCountryCode(Unknown);
}

bool CheckUnicodeString(std::string_view text) {
  return std::ranges::any_of(SplitCharacters(text), [](std::string_view character) {
    // This category holds letters without case, such as Han characters, kana and Hangul syllables.
    // Latin and Cyrillic letters do not count.
    return u_charType(CodePointOf(character)) == U_OTHER_LETTER;
  });
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // Empty pieces are kept: "a&&b" gives "a", "" and "b". Empty text gives one empty piece, so the
  // result has at least one element, which ParseURLParameter relies on.
  for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
    pieces.push_back(text.substr(0, at));
  }
  pieces.push_back(text);
  return pieces;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhiteSpace);
  // Text of white space alone must leave here, as substr would throw for a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Changes ASCII letters only, which leaves the bytes of other UTF-8 characters as they are.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

}  // namespace lumora::StringUtil
