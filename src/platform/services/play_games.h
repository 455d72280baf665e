#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/events/callback.h"

namespace lumora {

struct PlayGamesConfiguration {
  std::vector<std::string> scopes;
  bool requestsServerAuthCode = false;
  bool forcesRefresh = false;
  bool requestsIdToken = false;
  bool requestsEmail = false;
  bool writesDebugLog = false;
};

struct PlayGamesPlayer {
  std::string id;
  std::string idToken;
  std::string displayName;
  std::string imageUrl;
  std::string email;
};

// Sign-in with Google Play Games; a service.
class PlayGames {
 public:
  virtual ~PlayGames() = default;

  virtual void Activate(const PlayGamesConfiguration& configuration) = 0;
  // Answers on a later frame.
  virtual void Authenticate(Callback<bool> done) = 0;
  // None unless authenticated.
  virtual std::optional<PlayGamesPlayer> LocalPlayer() const = 0;
  virtual void SignOut() = 0;
};

}  // namespace lumora
