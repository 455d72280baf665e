#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// clang-format off
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Unknown,
};
// clang-format on

// Texts are UTF-8. Numbers use "," between thousands and "." before decimals in every language.
namespace StringUtil {

// Each gives `dv` unless the whole text, but for white space around it, is one value in range.
int ParseInt(std::string_view text, int dv = 0);
int64_t ParseLong(std::string_view text, int64_t dv = 0);
uint64_t ParseULong(std::string_view text, uint64_t dv = 0);
float ParseFloat(std::string_view text, float dv = 0);
double ParseDouble(std::string_view text, double dv = 0);
bool ParseBoolean(std::string_view text, bool dv = false);
// For a caller that has no value to fall back on.
std::optional<int> TryParseInt(std::string_view text);

// Puts "," between the groups of three of a whole number's decimal text.
std::string GroupDigits(std::string number);

// "-1,234,567".
std::string ToComma(std::integral auto value) { return GroupDigits(std::to_string(value)); }
// Empty for empty text, and "0" for anything but an unsigned integer.
std::string ToComma(std::string_view text);
// "1.23K", cut and without trailing zeros; the comma form below the thresholds.
std::string ToUnit(int64_t value, int64_t unitMinValue = 1000, int64_t decimalPlace = 2,
                   int minUnitLevel = 0, int maxUnitLevel = 4);
// Drops thousands until the digits and the unit letter fit in `targetCount` characters.
std::string ToUnitPosition(int64_t value, int targetCount);

// The inline-picture tag of a digit, ",", "." or "$"; empty for any other character.
std::string GetEmojiString(char character);
std::string GetEmojiString(std::string_view text);
std::string GetNumberToEmojiString(std::integral auto value, bool comma = false) {
  const std::string digits = std::to_string(value);
  return GetEmojiString(comma ? ToComma(digits) : digits);
}

// None when the URL has no query. Of a repeated key the last value holds.
std::optional<std::map<std::string, std::string>> ParseURLParameter(std::string_view url);
// The ASCII bytes, with "?" for every other character; none for empty text.
std::optional<std::string> GetBytes(std::string_view text);
// Throws `std::invalid_argument` for anything but pairs of hexadecimal digits.
std::string ConvertHexStringToByteArray(std::string_view hexString);
std::string_view ToCountryCode(SystemLanguage language);
// Whether the text has a letter of a script without letter case, such as Hangul, kana or Thai.
bool CheckUnicodeString(std::string_view text);

// Empty pieces too, so at least one. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);  // ASCII letters only.

}  // namespace StringUtil
}  // namespace lumora
