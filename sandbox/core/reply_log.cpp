/*
 * Remembers replies under a hash of their request, in a table that keeps only the newest. Find
 * tells whether a request was answered before; Add belongs after it, for a key that was not found,
 * because the request column is unique.
 */
#include "sandbox/core/reply_log.h"

#include <fmt/format.h>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "sandbox/core/database.h"

namespace lumora::sandbox {
namespace {

// Far more than a client sends in the seconds during which it retries.
constexpr int64_t kRepliesKept = 256;

}  // namespace

ReplyLog::ReplyLog(Database& database) : m_database(database) {
  m_database.Run(
      "CREATE TABLE IF NOT EXISTS replies (id INTEGER PRIMARY KEY, request TEXT NOT NULL UNIQUE,"
      " reply TEXT NOT NULL)");
}

std::string ReplyLog::KeyOf(std::string_view proto, std::string_view signedRequest) {
  // The proto is part of the key, so equal request texts under two protos stay apart.
  return ToHex(crypto::Sha256(fmt::format("{}|{}", proto, signedRequest)));
}

std::optional<std::string> ReplyLog::Find(std::string_view key) {
  const auto rows = m_database.Run("SELECT reply FROM replies WHERE request = ?", {key});
  if (rows.empty()) return std::nullopt;
  return rows[0].Text(0);
}

void ReplyLog::Add(std::string_view key, std::string_view reply) {
  m_database.Run("INSERT INTO replies (request, reply) VALUES (?, ?)", {key, reply});
  // Relies on the insert just above: after id 300, the rows up to 44 go and 256 remain.
  m_database.Run("DELETE FROM replies WHERE id <= last_insert_rowid() - ?", {kRepliesKept});
}

}  // namespace lumora::sandbox
