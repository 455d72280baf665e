#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace lumora::sandbox {

class Database;

// The named JSON documents of one owner, read when first asked for and written back if changed.
class Documents {
 public:
  static void CreateTable(Database& database);

  Documents(Database& database, int64_t owner) : m_database(database), m_owner(owner) {}

  // The reference holds as long as this object. A document that is null takes `initial`.
  Json& Get(std::string_view name, const Json& initial = {});
  void Save();

 private:
  struct Document {
    Json stored;
    Json value;
  };

  Database& m_database;
  int64_t m_owner;
  std::map<std::string, Document, std::less<>> m_documents;
};

}  // namespace lumora::sandbox
