/*
 * Finds, creates and admits the players that a request deals with. Every way to a player ends in
 * Find by id, which loads the row once and keeps the Player in m_players, so all users within the
 * request share one balance and one set of documents. The admissions table decides which ids a
 * device may use. Balances reach the database as they are booked, while documents wait for Save.
 */
#include "sandbox/core/players.h"

#include <charconv>

#include "sandbox/core/database.h"
#include "sandbox/core/refusal.h"

namespace lumora::sandbox {
namespace {

// Owns the shared documents. Players are numbered from kFirstId, so their documents cannot mix
// with these.
constexpr int64_t kNobody = 0;
constexpr int64_t kFirstId = 100001;
constexpr Balance kNewBalance{.coins = 1'000'000, .gems = 0};
constexpr Balance kVeteranBalance{.coins = 1'000'000'000, .gems = 50'000};
constexpr char kLatest[] = "latestPlayer";

}  // namespace

void Players::CreateTables(Database& database) {
  Documents::CreateTable(database);
  database.Run(
      "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, veteran INTEGER NOT NULL,"
      " coins INTEGER NOT NULL, gems INTEGER NOT NULL)");
  database.Run(
      "CREATE TABLE IF NOT EXISTS ledger (player INTEGER NOT NULL, reason TEXT NOT NULL,"
      " coins INTEGER NOT NULL, gems INTEGER NOT NULL)");
  // The unique pair is what lets Admit replace a row instead of adding a second one.
  database.Run(
      "CREATE TABLE IF NOT EXISTS admissions (device TEXT NOT NULL, player INTEGER NOT NULL,"
      " UNIQUE (device, player))");
}

Players::Players(Database& database, DocumentCache* cache)
    : m_database(database), m_cache(cache), m_shared(database, kNobody, cache) {
  if (m_cache) m_cache->Follow(database);
}

Player* Players::Find(std::string_view userId) {
  int64_t id = kNobody;
  const char* end = userId.data() + userId.size();
  // The whole text has to be a number, so "100001x" finds nobody. Empty text and numbers too large
  // for 64 bits also end at `end`, but they leave the id at kNobody, which has no row.
  return std::from_chars(userId.data(), end, id).ptr == end ? Find(id) : nullptr;
}

Player* Players::Find(int64_t id) {
  if (const auto known = m_players.find(id); known != m_players.end()) return &known->second;
  const auto rows = m_database.Run("SELECT veteran, coins, gems FROM players WHERE id = ?", {id});
  if (rows.empty()) return nullptr;
  const Balance balance{static_cast<Coins>(rows[0].Number(1)), static_cast<int>(rows[0].Number(2))};
  // Nodes of a std::map stay where they are, so pointers and references handed out earlier survive
  // the loading of further players.
  return &m_players.try_emplace(id, m_database, id, rows[0].Number(0) != 0, balance, m_cache)
              .first->second;
}

Player& Players::Create(Newcomer kind) {
  const bool isVeteran = kind == Newcomer::Veteran;
  // On an empty table max(id) is null and the first id is used; after 100007 comes 100008.
  const int64_t id =
      m_database.Run("SELECT coalesce(max(id) + 1, ?) FROM players", {kFirstId})[0].Number(0);
  // The row starts at zero and the welcome gift is credited, so that the ledger adds up to the
  // balance from the start.
  m_database.Run("INSERT INTO players VALUES (?, ?, 0, 0)", {id, int64_t{isVeteran}});
  Player& player = *Find(id);
  player.Credit("welcome", isVeteran ? kVeteranBalance : kNewBalance);
  return player;
}

Player& Players::LogIn(std::string_view device, std::string_view userId, Newcomer newcomer) {
  const bool anonymous = userId.empty() || userId == "0";
  Player* player = anonymous ? &PlayerOfDevice(device, newcomer) : FindAdmitted(device, userId);
  // Only a named player can be missing here. One that exists but was not admitted on this device
  // gets the same answer as one that does not exist.
  if (!player) Refuse(ErrorCode::UnknownAccount, "This account is not known.");
  Admit(device, *player);
  SharedState(kLatest) = player->Id();
  return *player;
}

Player& Players::Identify(std::string_view device, std::string_view userId) {
  Player* player = FindAdmitted(device, userId);
  if (!player) Refuse(ErrorCode::InvalidId, "This player has not logged in.");
  return *player;
}

// Replacing the row moves it to the end, which keeps a device's players in order of use.
void Players::Admit(std::string_view device, const Player& player) {
  m_database.Run("INSERT OR REPLACE INTO admissions VALUES (?, ?)", {device, player.Id()});
}

Player& Players::Latest(Newcomer newcomer) {
  Json& latest = SharedState(kLatest);
  // The newcomer is remembered at once, so asking again before any login returns the same player
  // instead of creating another.
  if (latest.IsNull()) latest = Create(newcomer).Id();
  return *Find(latest.AsInt());
}

Player* Players::FindAdmitted(std::string_view device, std::string_view userId) {
  Player* player = Find(userId);
  if (!player) return nullptr;
  const auto rows = m_database.Run("SELECT 1 FROM admissions WHERE device = ? AND player = ?",
                                   {device, player->Id()});
  return rows.empty() ? nullptr : player;
}

Player& Players::PlayerOfDevice(std::string_view device, Newcomer newcomer) {
  const auto known = m_database.Run(
      "SELECT player FROM admissions WHERE device = ? ORDER BY rowid DESC LIMIT 1", {device});
  // Admissions are written from a Player that exists, so the row is expected to be there.
  if (!known.empty()) return *Find(known[0].Number(0));
  // The very first login takes over the newcomer that Latest may have created already. Later
  // devices that are not known each get a player of their own.
  const bool isFirstLogin = m_database.Run("SELECT 1 FROM admissions LIMIT 1").empty();
  return isFirstLogin ? Latest(newcomer) : Create(newcomer);
}

void Players::Save() {
  m_shared.Save();
  for (auto& [id, player] : m_players) player.m_documents.Save();
}

}  // namespace lumora::sandbox
