#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/json.h"

namespace lumora::sandbox {

class Database;

// The documents as last read, by owner and name, so that one whose text is the same as before is
// not parsed again. It is only ever a copy of what the database holds, which stays the truth.
class DocumentCache {
 public:
  std::shared_ptr<const Json> Parsed(int64_t owner, std::string_view name, const std::string& text);
  // Notes a document as it has just been written, so that reading it back parses nothing. A value
  // that its text would not give again exactly is left to be parsed.
  void Written(int64_t owner, std::string_view name, std::string text, const Json& value);

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Json> parsed;
  };
  std::map<std::pair<int64_t, std::string>, Entry, std::less<>> m_entries;
};

// The named JSON documents of one owner, read when first asked for and written back if changed.
class Documents {
 public:
  static void CreateTable(Database& database);

  Documents(Database& database, int64_t owner, DocumentCache* cache = nullptr)
      : m_database(database), m_owner(owner), m_cache(cache) {}

  // The reference holds as long as this object. A document that is null takes `initial`.
  Json& Get(std::string_view name, const Json& initial = {});
  void Save();

 private:
  struct Document {
    std::shared_ptr<const Json> stored;  // Null for one that the database does not hold.
    Json value;
  };

  Database& m_database;
  int64_t m_owner;
  DocumentCache* m_cache;
  std::map<std::string, Document, std::less<>> m_documents;
};

}  // namespace lumora::sandbox
