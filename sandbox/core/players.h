#pragma once

#include <map>
#include <string_view>

#include "sandbox/core/player.h"
#include "sandbox/settings.h"

namespace lumora::sandbox {

// Everybody that one request touches, and who may play from which device.
class Players {
 public:
  static void CreateTables(Database& database);

  // With a cache, documents read or written in earlier requests are not read again.
  explicit Players(Database& database, DocumentCache* cache = nullptr);

  Player* Find(std::string_view userId);
  Player& Create(Newcomer kind);

  // Like Player::State, for what belongs to nobody in particular.
  Json& SharedState(std::string_view name, const Json& initial = {}) {
    return m_shared.Get(name, initial);
  }

  // The player a login names or, when it names none, the device's last or a newcomer. Refuses a
  // player who is not admitted on the device.
  Player& LogIn(std::string_view device, std::string_view userId, Newcomer newcomer);
  // The sender of any other request; refuses likewise.
  Player& Identify(std::string_view device, std::string_view userId);
  void Admit(std::string_view device, const Player& player);
  // Who logged in last; before any login, the newcomer who waits for it.
  Player& Latest(Newcomer newcomer);

  void Save();

 private:
  Player* Find(int64_t id);
  Player* FindAdmitted(std::string_view device, std::string_view userId);
  Player& PlayerOfDevice(std::string_view device, Newcomer newcomer);

  Database& m_database;
  DocumentCache* m_cache;
  Documents m_shared;
  std::map<int64_t, Player> m_players;
};

}  // namespace lumora::sandbox
