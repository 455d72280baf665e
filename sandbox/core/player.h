#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/documents.h"
#include "sandbox/core/ledger.h"

namespace lumora::sandbox {

// One player, for the length of one request.
class Player {
 public:
  Player(Database& database, int64_t id, bool isVeteran, Balance balance,
         DocumentCache* cache = nullptr);

  int64_t Id() const { return m_id; }
  std::string UserId() const { return std::to_string(m_id); }  // As the client has it.
  // Whether the player began with everything open; features start their state accordingly.
  bool IsVeteran() const { return m_isVeteran; }

  // What a feature remembers about this player, under a name of its choice; `initial` until it
  // is first changed. Changes are saved with the answer.
  Json& State(std::string_view name, const Json& initial = {}) {
    return m_documents.Get(name, initial);
  }

  const Balance& GetBalance() const { return m_balance; }
  void Credit(std::string_view reason, Balance amount);
  // Refuses the request when the player has less.
  void Debit(std::string_view reason, Balance amount);
  // Books the difference.
  void SetBalance(Balance balance);
  std::vector<LedgerEntry> Ledger() const;

 private:
  friend class Players;
  void Book(std::string_view reason, Balance after);

  Database& m_database;
  int64_t m_id;
  bool m_isVeteran;
  Balance m_balance;
  Documents m_documents;
};

}  // namespace lumora::sandbox
