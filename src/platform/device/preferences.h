#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace lumora {

// Integers and texts that outlast the run; a service. Every change is handed at once to a thread
// that writes the file, so that a busy disk never holds up a frame; the last change is on disk
// before the service goes. A key that holds the other kind of value reads as the fallback.
class Preferences {
 public:
  // A malformed file is logged, set aside and treated as empty.
  Preferences();
  ~Preferences();

  bool Has(std::string_view key) const { return m_values.Has(key); }
  int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int64_t value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, value); }
  void Remove(std::string_view key);
  void Clear();

  // Waits until every change so far is on disk, or has failed and been logged.
  void Flush();

 private:
  class Writer;

  void Set(std::string_view key, Json value);
  void Save();

  std::string m_path;
  Json m_values = JsonObject{};
  std::unique_ptr<Writer> m_writer;
};

}  // namespace lumora
