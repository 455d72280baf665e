#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

// Typed reading of JSON that never fails: what is missing, of another kind or malformed gives `dv`.
// The server sends some numbers as text, so every numeric reader takes text too.
namespace lumora::JsonWrapper {

// Null for empty or malformed text.
Json ToJsonData(std::string_view text);
// Also true of a member that is null.
bool HasKey(const Json& value, std::string_view key);

// Numbers and booleans ("True", "False") are turned into text.
std::string GetString(const Json& value, std::string_view key, std::string_view dv = "");
// For text that does not parse these two give 0, not `dv`.
int GetInt(const Json& value, std::string_view key, int dv = 0);
int64_t GetLong(const Json& value, std::string_view key, int64_t dv = 0);
uint64_t GetULong(const Json& value, std::string_view key, uint64_t dv = 0);
double GetDouble(const Json& value, std::string_view key, double dv = 0);
bool GetBoolean(const Json& value, std::string_view key, bool dv = false);

// The member itself, or null when it is of another kind.
const Json& GetArray(const Json& value, std::string_view key);
const Json& GetObject(const Json& value, std::string_view key);
// Without a key these two read `value` itself. They are empty when there is no such container.
const JsonObject& GetKeyValuePairs(const Json& value, std::string_view key = {});
std::vector<int64_t> GetLongArray(const Json& value, std::string_view key = {});
int64_t GetLongElement(const Json& array, int index, int64_t dv = 0);

// These read the value itself.
int GetInt(const Json& value, int dv = 0);
int64_t GetLong(const Json& value, int64_t dv = 0);
uint64_t GetULong(const Json& value, uint64_t dv = 0);  // Text is read as signed, and wraps.

}  // namespace lumora::JsonWrapper
