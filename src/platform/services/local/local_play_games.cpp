#include "platform/services/local/local_play_games.h"

namespace lumora {

void LocalPlayGames::Authenticate(Callback<bool> done) {
  AnswerLater("Authenticate", "", [=, this](Conduct how) {
    m_isAuthenticated = how == Conduct::Answer;
    done(m_isAuthenticated);
  });
}

std::optional<PlayGamesPlayer> LocalPlayGames::LocalPlayer() const {
  if (!m_isAuthenticated) return std::nullopt;
  return player.value_or(PlayGamesPlayer{.id = "g" + StableId("play games"),
                                         .idToken = StableId("play games token"),
                                         .displayName = "Pat Player",
                                         .email = "pat@games.example"});
}

}  // namespace lumora
