/*
 * Keeps one tie per regular in the player's state and derives the friend list, the suggestions and
 * the open requests from it by filtering. Making a friend goes through Befriend, which guards the
 * size limit, while removing and refusing just write the tie back to None. The regulars never
 * answer for themselves: a request sent to one makes a friend at once.
 */
#include "sandbox/features/friends.h"

#include "sandbox/core/features.h"

namespace lumora::sandbox {
namespace {

// Stored in the player's state as numbers, so the order must not change.
enum class Tie { None, Asking, Friend };

Json& Ties(Player& player) { return player.State("friends"); }

// Without a stored tie, regulars with ids up to kFirstRequests count as asking. That gives a new
// player open requests with nothing written beforehand.
Tie TieTo(Player& player, const Regular& regular) {
  const Tie first = regular.id <= kFirstRequests ? Tie::Asking : Tie::None;
  return static_cast<Tie>(Ties(player)[regular.UserId()].AsInt(static_cast<int>(first)));
}

void SetTie(Player& player, const Regular& regular, Tie tie) {
  Ties(player).Set(regular.UserId(), static_cast<int>(tie));
}

std::vector<Regular> Tied(Player& player, Tie tie) {
  std::vector<Regular> found;
  for (const Regular& regular : Regulars()) {
    if (TieTo(player, regular) == tie) found.push_back(regular);
  }
  return found;
}

void CountFriends(Player& player, Json& answer) {
  answer.Set("friends", FriendsOf(player).size()).Set("maxFriends", kMostFriends);
}

// A request has the id of its sender.
template <Tie tie>
void List(Call& call) {
  JsonArray list;
  for (const Regular& regular : Tied(call.player, tie)) {
    list.push_back(regular.Describe());
    if (tie == Tie::Asking) list.back().Set("requestID", regular.id);
  }
  CountFriends(call.player, call.answer.Set("list", list));
}

// Stores None rather than removing the entry, because a missing one would make the first regulars
// ask again.
void Delete(Call& call) {
  for (const Json& id : call.body["friendIDs"].Items()) {
    SetTie(call.player, RegularOf(id.AsString()), Tie::None);
  }
}

void Request(Call& call) {
  const JsonArray& ids = call.body["friendIDs"].Items();
  // Checked for the whole list before the first friend is added, so that a request that is too
  // long changes nothing.
  if (FriendsOf(call.player).size() + ids.size() > kMostFriends) {
    Refuse(ErrorCode::RequestsExceeded, "Your friend list has no room for so many players.");
  }
  for (const Json& id : ids) Befriend(call.player, RegularOf(id.AsString()));
}

// Guards accept and refuse: only a regular whose request is still open gets through, not a friend
// or one already refused.
const Regular& Asker(Call& call) {
  const Regular& regular = RegularOf(std::to_string(call.Number("requestID")));
  if (TieTo(call.player, regular) != Tie::Asking) {
    Refuse(ErrorCode::InvalidId, "This request is no longer open.");
  }
  return regular;
}

void AcceptAll(Call& call) {
  // Tied gives a list of its own, so the ties can change during the loop. Befriend checks the
  // limit anew for each one.
  for (const Regular& regular : Tied(call.player, Tie::Asking)) Befriend(call.player, regular);
}

void RefuseAll(Call& call) {
  for (const Regular& regular : Tied(call.player, Tie::Asking)) {
    // Regulars refused here turn up among the suggestions, which list everyone with the tie None.
    SetTie(call.player, regular, Tie::None);
  }
}

}  // namespace

std::vector<Regular> FriendsOf(Player& player) { return Tied(player, Tie::Friend); }

// The limit is tested before the tie is set, so the list can reach kMostFriends but not pass it.
void Befriend(Player& player, const Regular& regular) {
  if (FriendsOf(player).size() >= kMostFriends) {
    Refuse(ErrorCode::OwnFriendsFull, "Your friend list is full.");
  }
  SetTie(player, regular, Tie::Friend);
}

LUMORA_SANDBOX_FEATURE(Friends) {
  features.Serve("user/friend", "query", List<Tie::Friend>);
  features.Serve("user/friend", "delete", Delete);
  features.Serve("user/friendsuggest", "query", List<Tie::None>);

  const std::string requests = "user/friendrequest";
  features.Serve(requests, "query", List<Tie::Asking>);
  features.Serve(requests, "count", [](Call& call) {
    call.answer.Set("count", Tied(call.player, Tie::Asking).size());
  });
  features.Serve(requests, "request", Request);
  features.Serve(requests, "accept", [](Call& call) { Befriend(call.player, Asker(call)); });
  features.Serve(requests, "acceptAll", AcceptAll);
  features.Serve(requests, "refuse",
                 [](Call& call) { SetTie(call.player, Asker(call), Tie::None); });
  features.Serve(requests, "refuseAll", RefuseAll);

  // Counts for the player whose profile was asked for, who need not be the caller.
  features.After("user/profile", [](Call& call) {
    CountFriends(*call.players.Find(call.Text("userID")), call.answer);
  });
}

}  // namespace lumora::sandbox
