/*
 * Shows any player's profile and lets players change their own. The profile is one JSON object in
 * the player's state, made with defaults when first needed, and both requests and the login
 * summary reach it through ProfileOf. Level, VIP standing and favourite games are not stored in it
 * but worked out for each query.
 */
#include "sandbox/features/profile.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/levels.h"
#include "sandbox/features/slot_list.h"
#include "sandbox/features/vip.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

// Counted in bytes, so a name of three-byte characters may have only 21 of them.
constexpr size_t kLongestName = 64;  // Bytes.
constexpr size_t kFavouritesShown = 3;

void Query(Call& call) {
  Player* player = call.players.Find(call.Text("userID"));
  if (!player) Refuse(ErrorCode::InvalidId, "There is no such player.");
  // The "email" is left out, since the query may be about another player.
  for (const char* key : {"name", "avatarID", "picture", "private"}) {
    call.answer.Set(key, ProfileOf(*player)[key]);
  }
  call.answer.Set("level", LevelOf(*player));
  DescribeVip(*player, call.answer);

  JsonArray favourites;
  for (const auto& [game, spins] : MostPlayedGames(call.games, *player)) {
    if (favourites.size() == kFavouritesShown) break;
    favourites.push_back(
        JsonObject{{"slotID", game->kind}, {"name", game->name}, {"spins", spins}});
  }
  call.answer.Set("favorite", favourites);
}

void Modify(Call& call) {
  if (call.Text("userID") != call.player.UserId()) {
    Refuse(ErrorCode::InvalidId, "This is another player's profile.");
  }
  // A copy, so that the name can be dropped without changing the request.
  Json changes = call.body;
  // After a social login the client sends whatever it has, which may be no name at all.
  if (changes.Has("email") && changes["name"].AsString().empty()) changes.Erase("name");
  const std::string& name = changes["name"].AsString();
  // A missing name also reads as empty, hence the question whether it was sent at all.
  if (changes.Has("name") && (name.empty() || name.size() > kLongestName)) {
    Refuse(ErrorCode::InvalidName, "This name cannot be used.");
  }
  // Goes through the stored members, not those sent, so unknown keys are ignored. A value of
  // another kind, such as "5" for the avatarID, leaves the old one in place.
  for (auto& [key, value] : ProfileOf(call.player).EditMembers()) {
    if (changes[key].GetKind() == value.GetKind()) value = changes[key];
  }
}

}  // namespace

// These defaults also settle which members Modify can change and the kind each must have.
Json& ProfileOf(Player& player) {
  return player.State("profile", JsonObject{{"name", "Guest" + player.UserId()},
                                            {"avatarID", 1},
                                            {"email", ""},
                                            {"picture", ""},
                                            {"private", false}});
}

LUMORA_SANDBOX_FEATURE(Profile) {
  features.Serve("user/profile", "query", Query);
  features.Serve("user/profile", "modify", Modify);
  features.OnSummary([](Call& call) {
    call.answer.Set("userInfo", Merged(call.answer["userInfo"], ProfileOf(call.player)));
  });
}

}  // namespace lumora::sandbox
