#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/json.h"

namespace lumora::sandbox {

class Database;

// The documents as last read or written through it, by owner and name, so that a request reads
// none of them from the database again. It is only ever a copy of what the database holds, which
// stays the truth: it forgets them all once work on the database is taken back, or once another
// connection has written to it.
class DocumentCache {
 public:
  struct Known {
    std::shared_ptr<const Json> value;  // Null for one that the database does not hold.
  };

  // To be called as each request begins: a look at what other connections did.
  void Follow(Database& database);
  // None when the document must be read.
  const Known* Find(const Database& database, int64_t owner, std::string_view name);
  void Read(int64_t owner, std::string_view name, std::shared_ptr<const Json> value);
  // A value that its text would not give again exactly is forgotten, to be read again.
  void Written(int64_t owner, std::string_view name, const Json& value);

 private:
  void ForgetIfTakenBack(const Database& database);

  std::map<std::pair<int64_t, std::string>, Known> m_entries;
  uint64_t m_takenBack = 0;
  std::optional<int64_t> m_dataVersion;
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
