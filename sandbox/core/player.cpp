/*
 * Keeps a player's balance and its ledger in step. Credits, debits and adjustments each work out
 * the balance that should result and hand it to Book, which writes the difference as a ledger row,
 * updates the player's row and changes the copy in memory last.
 */
#include "sandbox/core/player.h"

#include "sandbox/core/database.h"
#include "sandbox/core/refusal.h"

namespace lumora::sandbox {

Player::Player(Database& database, int64_t id, bool isVeteran, Balance balance,
               DocumentCache* cache)
    : m_database(database),
      m_id(id),
      m_isVeteran(isVeteran),
      m_balance(balance),
      m_documents(database, id, cache) {}

void Player::Credit(std::string_view reason, Balance amount) {
  Book(reason, {m_balance.coins + amount.coins, m_balance.gems + amount.gems});
}

void Player::Debit(std::string_view reason, Balance amount) {
  // Both currencies are checked before anything is booked, so a debit takes the whole amount or
  // nothing.
  if (amount.coins > m_balance.coins) Refuse(ErrorCode::InvalidRequest, "Not enough coins.");
  if (amount.gems > m_balance.gems) Refuse(ErrorCode::InvalidRequest, "Not enough gems.");
  Book(reason, {m_balance.coins - amount.coins, m_balance.gems - amount.gems});
}

void Player::SetBalance(Balance balance) { Book("adjustment", balance); }

void Player::Book(std::string_view reason, Balance after) {
  // A change of nothing leaves no entry in the ledger.
  if (after == m_balance) return;
  // The entry holds the signed difference: going from 1,000 coins to 700 books -300.
  m_database.Run("INSERT INTO ledger (player, reason, coins, gems) VALUES (?, ?, ?, ?)",
                 {m_id, reason, static_cast<int64_t>(after.coins - m_balance.coins),
                  int64_t{after.gems} - m_balance.gems});
  m_database.Run("UPDATE players SET coins = ?, gems = ? WHERE id = ?",
                 {static_cast<int64_t>(after.coins), int64_t{after.gems}, m_id});
  m_balance = after;
}

std::vector<LedgerEntry> Player::Ledger() const {
  std::vector<LedgerEntry> entries;
  // Rows get rising rowids, so this is the order of booking.
  for (const auto& row : m_database.Run(
           "SELECT reason, coins, gems FROM ledger WHERE player = ? ORDER BY rowid", {m_id})) {
    entries.push_back({row.Text(0), row.Number(1), row.Number(2)});
  }
  return entries;
}

}  // namespace lumora::sandbox
