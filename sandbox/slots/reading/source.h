#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/json.h"

namespace lumora::sandbox {

// A value in a hand-written file. Reading it as something it is not throws a std::runtime_error
// that names the file and the place.
class Source {
 public:
  // The content file `name`, with `extends`, `params` and `repeat` worked out and without the
  // node templates in it. Files are looked for in each of the folders in turn.
  static Source Load(const std::string& name, const std::vector<std::string>& folders);

  explicit operator bool() const { return !m_json.IsNull(); }
  const Json& Raw() const { return m_json; }

  // A missing member is an absent source, whose lists are empty.
  Source operator[](std::string_view key) const;
  std::vector<Source> Items() const;
  std::vector<std::pair<std::string, Source>> Members() const;
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  int Int() const;
  int Int(int fallback) const { return *this ? Int() : fallback; }
  int AtLeast(int least) const;
  int AtLeast(int least, int fallback) const { return *this ? AtLeast(least) : fallback; }
  bool Flag() const;
  const std::string& Text() const;
  std::string Text(std::string fallback) const { return *this ? Text() : fallback; }
  const Json& Object() const;  // Null when absent.

  // For words found in this value or its key.
  int64_t ToNumber(std::string_view word) const;
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  Source(Json json, std::string place) : m_json(std::move(json)), m_place(std::move(place)) {}

  Json m_json;
  std::string m_place;
};

// The pieces between any of the separators, without empty ones.
std::vector<std::string> Words(std::string_view text, std::string_view separators = " ,");

}  // namespace lumora::sandbox
