// Social accounts. Whoever signs in with one that is already linked becomes its player.

#include <fmt/format.h>

#include "sandbox/core/features.h"

namespace lumora::sandbox {
namespace {

// The user id of each account of the request's social network.
Json& Owners(Call& call) {
  return call.players.SharedState(fmt::format("social/{}", call.Number("social")));
}

void SignIn(Call& call) {
  const std::string& account = call.Text("snsID");
  if (account.empty()) Refuse(ErrorCode::InvalidId, "The social account has no id.");
  Json& owners = Owners(call);
  Player* owner = call.players.Find(owners[account].AsString());
  const bool switches = owner && owner != &call.player;
  call.answer.Set("requireLogout", switches);
  if (switches) {
    call.players.Admit(call.device, *owner);
    call.answer.Set("loginUserID", owner->UserId());
  } else {
    owners.Set(account, call.player.UserId());
  }
}

void SignOut(Call& call) {
  std::erase_if(Owners(call).EditMembers(), [&call](const auto& link) {
    return link.second.AsString() == call.player.UserId();
  });
}

void Transition(Call& call) {
  const std::string& kind = call.Text("kind");
  if (kind == "signin") return SignIn(call);
  if (kind == "signout") return SignOut(call);
  Refuse(ErrorCode::InvalidRequest, "Unknown kind of transition.");
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Linking) { features.Serve("login/transition", Transition); }

}  // namespace lumora::sandbox
