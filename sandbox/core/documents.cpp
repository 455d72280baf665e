#include "sandbox/core/documents.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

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

// Text is written out with invalid UTF-8 replaced; plain ASCII always reads back as it was.
bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasNoKeyTwice(const JsonObject& members) {
  constexpr size_t kComparedInTurn = 16;  // Fewer are compared pair by pair, without sorting.
  if (members.size() <= kComparedInTurn) {
    for (auto member = members.begin(); member != members.end(); ++member) {
      for (auto earlier = members.begin(); earlier != member; ++earlier) {
        if (earlier->first == member->first) return false;
      }
    }
    return true;
  }
  std::vector<std::string_view> keys;
  keys.reserve(members.size());
  for (const auto& member : members) keys.push_back(member.first);
  std::ranges::sort(keys);
  return std::ranges::adjacent_find(keys) == keys.end();
}

// Whether parsing the text of `value` gives `value` again, member for member: not so for a number
// that is not finite (written as null), text that may not be UTF-8, or a key given twice (read as
// one).
bool ReadsBackAlike(const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Double: return std::isfinite(value.AsDouble());
    case Json::Kind::String: return IsAscii(value.AsString());
    case Json::Kind::Array: return std::ranges::all_of(value.Items(), ReadsBackAlike);
    case Json::Kind::Object: {
      const JsonObject& members = value.Members();
      for (const auto& [key, member] : members) {
        if (!IsAscii(key) || !ReadsBackAlike(member)) return false;
      }
      return HasNoKeyTwice(members);
    }
    default: return true;
  }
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

void DocumentCache::Written(int64_t owner, std::string_view name, std::string text,
                            const Json& value) {
  Entry& entry = m_entries[{owner, std::string(name)}];
  if (ReadsBackAlike(value)) {
    entry = {std::move(text), std::make_shared<const Json>(value)};
  } else {
    entry = {};
  }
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
    std::string text = document.value.Dump();
    m_database.Run("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)", {m_owner, name, text});
    if (m_cache) m_cache->Written(m_owner, name, std::move(text), document.value);
  }
}

}  // namespace lumora::sandbox
