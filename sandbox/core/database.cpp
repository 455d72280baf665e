/*
 * Keeps one SQLite connection and the statements prepared on it. `Run` leads to `Execute`, which
 * fetches the kept statement, binds the values, steps to the end and copies the rows out, so that
 * results outlive the statement's next use. Failures on this path go through `Fail`, which throws
 * with the connection's latest message. A `Transaction` wraps such runs in a savepoint.
 */
#include "sandbox/core/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace lumora::sandbox {
namespace {

constexpr int kBusyTimeoutMs = 2000;

int Bind(sqlite3_stmt* statement, int position, const Database::Argument& argument) {
  if (const auto* number = std::get_if<int64_t>(&argument)) {
    return sqlite3_bind_int64(statement, position, *number);
  }
  const auto text = std::get<std::string_view>(argument);
  // A null pointer would bind NULL, not the empty text.
  return sqlite3_bind_text64(statement, position, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// Whatever is not text is read as an integer: NULL gives 0 and 2.7 gives 2.
std::variant<int64_t, std::string> Cell(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
    return int64_t{sqlite3_column_int64(statement, column)};
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text, sqlite3_column_bytes(statement, column));
}

}  // namespace

// SQLite refuses to close a connection with unfinalized statements; `m_statements` is declared
// after `m_connection`, so it is destroyed first.
void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }
void Database::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Database::Database(const std::string& path) {
  sqlite3* connection = nullptr;
  // Requests are served one at a time, so the connection needs no lock of its own for each call.
  const int status =
      sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &connection,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the status is checked: `Fail` reads its message from this handle, and the throw
  // then closes it.
  m_connection.reset(connection);
  if (status != SQLITE_OK) Fail();
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  Run("PRAGMA journal_mode = WAL");
  Run("PRAGMA synchronous = NORMAL");
}

std::vector<Database::Row> Database::Execute(const char* sql,
                                             std::initializer_list<Argument> arguments) {
  sqlite3_stmt* statement = Prepared(sql);
  // Resets on a throw too, as SQLite will not bind to a statement that is still mid-run.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> reset(statement, sqlite3_reset);
  int position = 0;
  for (const Argument& argument : arguments) {
    if (Bind(statement, ++position, argument) != SQLITE_OK) Fail();
  }

  std::vector<Row> rows;
  for (int status = sqlite3_step(statement); status != SQLITE_DONE;
       status = sqlite3_step(statement)) {
    if (status != SQLITE_ROW) Fail();
    Row& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      row.m_cells.push_back(Cell(statement, column));
    }
  }
  return rows;
}

sqlite3_stmt* Database::Prepared(const char* sql) {
  // The key is the address of the text, not its characters, which suits string literals: they stay
  // put while the program runs.
  auto& kept = m_statements[sql];
  if (!kept) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
    kept.reset(statement);
  }
  return kept.get();
}

void Database::Fail() const {
  throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_connection.get()));
}

Database::Transaction::Transaction(Database& database) : m_database(database) {
  // Nested savepoints share this name and SQLite takes the innermost, so transactions must end in
  // the reverse order of their start.
  m_database.Run("SAVEPOINT work");
}

Database::Transaction::~Transaction() {
  if (m_committed) return;
  ++m_database.m_takenBack;
  // ROLLBACK TO leaves the savepoint open, hence the RELEASE. `Run` could throw, which in a
  // destructor would end the program.
  sqlite3_exec(m_database.m_connection.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr,
               nullptr);
}

void Database::Transaction::Commit() {
  m_database.Run("RELEASE work");
  // Set last, so that work whose RELEASE throws is still rolled back.
  m_committed = true;
}

}  // namespace lumora::sandbox
