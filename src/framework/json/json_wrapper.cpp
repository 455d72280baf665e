/*
 * Reads typed values from parsed JSON and falls back to a default where a value does not fit. Most
 * keyed readers fetch the member through Member, then convert it themselves or pass it to the
 * keyless GetInt, GetLong or GetULong. GetArray, GetObject and GetKeyValuePairs return references,
 * so the document read must outlive their results.
 */
#include "framework/json/json_wrapper.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "framework/text/string_util.h"

namespace lumora::JsonWrapper {
namespace {

// A single static null gives the functions that return references something that outlives the
// call.
const Json& Null() {
  static const Json null;
  return null;
}

const Json& Member(const Json& value, std::string_view key) {
  // An empty key counts as a missing member. GetKeyValuePairs and GetLongArray do not come through
  // here, since for them it means the value itself.
  return key.empty() ? Null() : value[key];
}

// At most 15 significant digits, with an exponent only below 1E-5 and from 1E+15 on.
std::string ToGeneralText(double value) {
  std::string text = fmt::format("{:.15G}", value);
  // The "G" presentation turns to exponents one power of ten sooner.
  if (!text.ends_with("E-05")) return text;
  // Fifteen significant digits from the fifth decimal on need 5 + 14 = 19 decimals. 1.234E-05
  // becomes 0.0000123400000000000, then 0.00001234 once the zeros are cut.
  text = fmt::format("{:.19f}", value);
  return text.substr(0, text.find_last_not_of('0') + 1);
}

}  // namespace

Json ToJsonData(std::string_view text) { return Json::Parse(text).value_or(Json()); }

bool HasKey(const Json& value, std::string_view key) { return value.Has(key); }

std::string GetString(const Json& value, std::string_view key, std::string_view dv) {
  const Json& member = Member(value, key);
  switch (member.GetKind()) {
    case Json::Kind::String: return member.AsString();
    case Json::Kind::Integer: return std::to_string(member.AsInt());
    case Json::Kind::Double: return ToGeneralText(member.AsDouble());
    case Json::Kind::Bool: return member.AsBool() ? "True" : "False";
    default: return std::string(dv);
  }
}

int GetInt(const Json& value, std::string_view key, int dv) {
  const Json& member = Member(value, key);
  // The 0 also covers text beyond the range of int: "3000000000" gives 0, while the number
  // 3000000000 gives `dv`.
  return GetInt(member, member.IsString() ? 0 : dv);
}

int64_t GetLong(const Json& value, std::string_view key, int64_t dv) {
  const Json& member = Member(value, key);
  return GetLong(member, member.IsString() ? 0 : dv);
}

uint64_t GetULong(const Json& value, std::string_view key, uint64_t dv) {
  const Json& member = Member(value, key);
  // Text goes to the unsigned parser here, unlike in the keyless GetULong, which reads it through
  // GetLong.
  return member.IsString() ? StringUtil::ParseULong(member.AsString(), dv) : GetULong(member, dv);
}

double GetDouble(const Json& value, std::string_view key, double dv) {
  const Json& member = Member(value, key);
  return member.IsString() ? StringUtil::ParseDouble(member.AsString(), dv) : member.AsDouble(dv);
}

bool GetBoolean(const Json& value, std::string_view key, bool dv) {
  const Json& member = Member(value, key);
  return member.IsString() ? StringUtil::ParseBoolean(member.AsString(), dv) : member.AsBool(dv);
}

const Json& GetArray(const Json& value, std::string_view key) {
  const Json& member = Member(value, key);
  return member.IsArray() ? member : Null();
}

const Json& GetObject(const Json& value, std::string_view key) {
  const Json& member = Member(value, key);
  return member.IsObject() ? member : Null();
}

const JsonObject& GetKeyValuePairs(const Json& value, std::string_view key) {
  return (key.empty() ? value : value[key]).Members();
}

std::vector<int64_t> GetLongArray(const Json& value, std::string_view key) {
  std::vector<int64_t> numbers;
  for (const Json& item : (key.empty() ? value : value[key]).Items()) {
    // An item that is no number gives 0 instead of being skipped, so positions hold: [1, "2",
    // true] gives 1, 2, 0.
    numbers.push_back(GetLong(item));
  }
  return numbers;
}

int64_t GetLongElement(const Json& array, int index, int64_t dv) {
  return GetLong(array[index], dv);
}

int GetInt(const Json& value, int dv) {
  const int64_t number = GetLong(value, dv);
  // A number outside the range of int gives `dv` instead of being cut to its low bits.
  return std::in_range<int>(number) ? static_cast<int>(number) : dv;
}

int64_t GetLong(const Json& value, int64_t dv) {
  if (value.IsString()) return StringUtil::ParseLong(value.AsString(), dv);
  // A fraction is not truncated: 3.7 gives `dv`, not 3.
  return value.IsInteger() ? value.AsInt() : dv;
}

uint64_t GetULong(const Json& value, uint64_t dv) {
  // The casts keep all 64 bits: -1 gives 18446744073709551615, and a `dv` above the signed maximum
  // comes back unchanged.
  return static_cast<uint64_t>(GetLong(value, static_cast<int64_t>(dv)));
}

}  // namespace lumora::JsonWrapper
