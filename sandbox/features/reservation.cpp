// The game with the highest kind plays the one that is coming. Reserving it pays through the inbox.

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

// The inbox pays the same figure that Query announces, so change it here for both.
constexpr Coins kReward = 1'500'000;

// Takes the last game left once the high rollers are dropped, so it relies on All() listing the
// kinds in rising order.
const Game& ComingGame(Call& call) {
  std::vector<const Game*> games = call.games.All();
  std::erase_if(games, [](const Game* game) { return game->IsHighRoller(); });
  // back() on an empty vector is undefined, so this refusal has to come first.
  if (games.empty()) Refuse(ErrorCode::InvalidRequest, "No new game is planned.");
  return *games.back();
}

// Holds a single kind, so a newer game with another kind can be reserved again, and its
// reservation overwrites the old one.
Json& ReservedKind(Call& call) { return call.player.State("reservation"); }

void Query(Call& call) {
  const Game& game = ComingGame(call);
  call.answer.Set("isUnreserved", ReservedKind(call).AsInt() != game.kind)
      .Set("slotID", game.kind)
      .Set("slotName", game.name)
      .Set("reward", kReward);
}

void Reserve(Call& call) {
  const Game& game = ComingGame(call);
  if (ReservedKind(call).AsInt() == game.kind) {
    Refuse(ErrorCode::AlreadyClaimed, "You have reserved this game already.");
  }
  ReservedKind(call) = game.kind;
  PutInInbox(call, {.content = "Thank you for reserving " + game.name + "!",
                    .reward = {.coins = kReward}});
  // Runs after the kind is saved, so this answer already says that the game is reserved.
  Query(call);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Reservation) {
  features.Serve("user/reservation", "query", Query);
  features.Serve("user/reservation", "change", Reserve);
}

}  // namespace lumora::sandbox
