#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora::sandbox {

// An SQLite connection. Every failure is a std::runtime_error.
class Database {
 public:
  using Argument = std::variant<int64_t, std::string_view>;

  class Row {
   public:
    int64_t Number(size_t column) const { return std::get<int64_t>(m_cells.at(column)); }
    const std::string& Text(size_t column) const {
      return std::get<std::string>(m_cells.at(column));
    }

   private:
    friend class Database;
    std::vector<std::variant<int64_t, std::string>> m_cells;
  };

  // Takes back what was done in its lifetime, unless it was committed. Transactions nest.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

   private:
    Database& m_database;
    bool m_committed = false;
  };

  // An empty path gives a database in memory.
  explicit Database(const std::string& path);

  // Runs one statement. Its text is fixed when the program is compiled; values go in as bound
  // arguments only.
  template <size_t N>
  std::vector<Row> Run(const char (&sql)[N], std::initializer_list<Argument> arguments = {}) {
    return Execute(sql, arguments);
  }

  // How many times work was taken back on this connection.
  uint64_t TakenBack() const { return m_takenBack; }
  // Another value once another connection has written to the database.
  int64_t DataVersion() { return Run("PRAGMA data_version")[0].Number(0); }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  std::vector<Row> Execute(const char* sql, std::initializer_list<Argument> arguments);
  sqlite3_stmt* Prepared(const char* sql);
  [[noreturn]] void Fail() const;

  std::unique_ptr<sqlite3, Closer> m_connection;
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;
  uint64_t m_takenBack = 0;
};

}  // namespace lumora::sandbox
