/*
 * Signs the player in through Google Play Games. Each login ends in `Report`, whether a player was
 * already present, authentication answered, or it could not be started. The identity is read from
 * the service's local player when a result is reported, so nothing is kept here between calls.
 */
#include "app/net/social/game_center_login.h"

#include "platform/scene/service.h"
#include "platform/services/play_games.h"
#include "platform/services/try_start.h"

namespace lumora {

void GameCenterLogin::Init(SNSType type) {
  SNSLogin::Init(type);
  Service<PlayGames>().Activate(
      {.scopes = {"profile", "email", "https://www.googleapis.com/auth/games",
                  "https://www.googleapis.com/auth/plus.login"},
       .requestsServerAuthCode = true,
       .requestsIdToken = true,
       .requestsEmail = true,
       .writesDebugLog = true});
}

void GameCenterLogin::Login(SNSResultCallback callback) {
  ResultCallback = std::move(callback);
  PlayGames& games = Service<PlayGames>();
  // A player who is already signed in is reported before `Login` returns, without a new
  // authentication.
  if (games.LocalPlayer()) return Report(true);
  if (!TryStart([&] { games.Authenticate({this, &GameCenterLogin::Report}); })) Report(false);
}

void GameCenterLogin::Logout() { Service<PlayGames>().SignOut(); }

void GameCenterLogin::Report(bool isAuthenticated) {
  // A positive answer alone is not enough: without a local player that has an id, the result is
  // false.
  const auto player = Service<PlayGames>().LocalPlayer();
  ResultInvoke(isAuthenticated && player && !player->id.empty());
}

void GameCenterLogin::SetUserInfo() {
  SNSLogin::SetUserInfo();
  const auto player = Service<PlayGames>().LocalPlayer();
  // A failed login also comes through here; without a player the empty identity from the base is
  // kept.
  if (!player) return;
  UserInfo = {.ID = player->id,
              .IdToken = player->idToken,
              .UserName = player->displayName,
              .PictureURL = player->imageUrl,
              .Email = player->email};
}

}  // namespace lumora
