#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora::sandbox {

class Database;

// The latest replies, so that a request that is sent again is answered but not carried out again.
class ReplyLog {
 public:
  explicit ReplyLog(Database& database);

  static std::string KeyOf(std::string_view proto, std::string_view signedRequest);
  std::optional<std::string> Find(std::string_view key);
  void Add(std::string_view key, std::string_view reply);

 private:
  Database& m_database;
};

}  // namespace lumora::sandbox
