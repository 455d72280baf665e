#pragma once

#include "platform/services/local/stand_in.h"
#include "platform/services/play_games.h"

namespace lumora {

// One player for each data folder, who signs in without being asked.
class LocalPlayGames final : public PlayGames, public StandIn {
 public:
  using Interface = PlayGames;

  void Activate(const PlayGamesConfiguration&) override { onCall.Raise("Activate", ""); }
  void Authenticate(Callback<bool> done) override;
  std::optional<PlayGamesPlayer> LocalPlayer() const override;
  void SignOut() override { m_isAuthenticated = false; }

  std::optional<PlayGamesPlayer> player;  // In place of the stock one.

 private:
  bool m_isAuthenticated = false;
};

}  // namespace lumora
