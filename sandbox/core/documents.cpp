#include "sandbox/core/documents.h"

#include "sandbox/core/database.h"

namespace lumora::sandbox {

void Documents::CreateTable(Database& database) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS documents (owner INTEGER NOT NULL, name TEXT NOT NULL,"
      " json TEXT NOT NULL, PRIMARY KEY (owner, name))");
}

namespace {

std::shared_ptr<const Json> Parse(const std::string& text) {
  return std::make_shared<const Json>(Json::Parse(text).value_or(Json()));
}

}  // namespace

std::shared_ptr<const Json> DocumentCache::Parsed(int64_t owner, std::string_view name,
                                                  const std::string& text) {
  Entry& entry = m_entries[{owner, std::string(name)}];
  if (!entry.parsed || entry.text != text) {
    entry.text = text;
    entry.parsed = Parse(text);
  }
  return entry.parsed;
}

Json& Documents::Get(std::string_view name, const Json& initial) {
  auto [entry, isNew] = m_documents.try_emplace(std::string(name));
  Document& document = entry->second;
  if (isNew) {
    const auto rows =
        m_database.Run("SELECT json FROM documents WHERE owner = ? AND name = ?", {m_owner, name});
    if (!rows.empty()) {
      const std::string& text = rows[0].Text(0);
      document.stored = m_cache ? m_cache->Parsed(m_owner, name, text) : Parse(text);
      document.value = *document.stored;
    }
  }
  if (document.value.IsNull()) document.value = initial;
  return document.value;
}

void Documents::Save() {
  for (const auto& [name, document] : m_documents) {
    if (document.stored ? document.value == *document.stored : document.value.IsNull()) continue;
    m_database.Run("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)",
                   {m_owner, name, document.value.Dump()});
  }
}

}  // namespace lumora::sandbox
