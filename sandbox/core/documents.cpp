/*
 * Loads a document at its first `Get`, from the cache or else the table, and hands out a value to
 * edit in place; `Save` compares it with what was stored and writes only what differs. The cache
 * must match what a fresh read would give, so `Written` admits only values that survive the trip
 * through text. `Follow` has to run before a request's reads, as `Find` notices work taken back on
 * this connection but not the writes of others.
 */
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
  // Text that does not parse becomes a null value, not a null pointer, and `Get` then gives the
  // document its `initial`.
  return std::make_shared<const Json>(Json::Parse(text).value_or(Json()));
}

// Text is written out with invalid UTF-8 replaced; plain ASCII always reads back as it was.
bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasNoKeyTwice(const JsonObject& members) {
  constexpr size_t kComparedInTurn = 16;  // Fewer are compared pair by pair, without sorting.
  // For 16 members this takes at most 16 * 15 / 2 = 120 comparisons.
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

void DocumentCache::Follow(Database& database) {
  const int64_t version = database.DataVersion();
  // SQLite changes this number only for commits by other connections; this one's own writes arrive
  // through `Written`. On the first call no version is remembered, which also counts as a change.
  if (m_dataVersion != version) m_entries.clear();
  m_dataVersion = version;
}

void DocumentCache::ForgetIfTakenBack(const Database& database) {
  if (database.TakenBack() == m_takenBack) return;
  m_entries.clear();
  m_takenBack = database.TakenBack();
}

const DocumentCache::Known* DocumentCache::Find(const Database& database, int64_t owner,
                                                std::string_view name) {
  ForgetIfTakenBack(database);
  const auto known = m_entries.find({owner, std::string(name)});
  return known == m_entries.end() ? nullptr : &known->second;
}

void DocumentCache::Read(int64_t owner, std::string_view name, std::shared_ptr<const Json> value) {
  // A null `value` is kept too, so that a document known to be missing is not looked up again.
  m_entries[{owner, std::string(name)}] = {std::move(value)};
}

void DocumentCache::Written(int64_t owner, std::string_view name, const Json& value) {
  if (ReadsBackAlike(value)) {
    m_entries[{owner, std::string(name)}] = {std::make_shared<const Json>(value)};
  } else if (const auto known = m_entries.find({owner, std::string(name)});
             known != m_entries.end()) {
    // The older entry no longer matches the row just written.
    m_entries.erase(known);
  }
}

Json& Documents::Get(std::string_view name, const Json& initial) {
  auto [entry, isNew] = m_documents.try_emplace(std::string(name));
  Document& document = entry->second;
  if (isNew) {
    if (const auto* known = m_cache ? m_cache->Find(m_database, m_owner, name) : nullptr) {
      document.stored = known->value;
    } else {
      const auto rows = m_database.Run("SELECT json FROM documents WHERE owner = ? AND name = ?",
                                       {m_owner, name});
      if (!rows.empty()) document.stored = Parse(rows[0].Text(0));
      if (m_cache) m_cache->Read(m_owner, name, document.stored);
    }
    if (document.stored) document.value = *document.stored;
  }
  // `stored` stays as it was, so a missing document with a non-null `initial` is written by `Save`
  // even if nobody edits it.
  if (document.value.IsNull()) document.value = initial;
  return document.value;
}

void Documents::Save() {
  for (const auto& [name, document] : m_documents) {
    if (document.stored ? document.value == *document.stored : document.value.IsNull()) continue;
    m_database.Run("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)",
                   {m_owner, name, document.value.Dump()});
    // Comes after the statement, which throws on failure, so that a value that was not written
    // does not enter the cache.
    if (m_cache) m_cache->Written(m_owner, name, document.value);
  }
}

}  // namespace lumora::sandbox
