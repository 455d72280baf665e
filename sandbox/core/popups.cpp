#include "sandbox/core/popups.h"

#include <algorithm>

namespace lumora::sandbox {
namespace {

constexpr char kState[] = "popups";

// The client drops its waiting popups whenever it changes scene, and those meant for a scene
// other than the one it is in.
bool IsDue(const Json& popup, const std::string& proto) {
  if (popup["scene"].AsString() == "Lobby") return proto == "login" || proto == "lobby/tolobby";
  return proto != "leave" && proto != "giveup";
}

}  // namespace

void QueuePopup(Player& player, Json popup) {
  JsonArray& queue = player.State(kState).EditItems();
  if (std::find(queue.begin(), queue.end(), popup) == queue.end()) {
    queue.push_back(std::move(popup));
  }
}

void DeliverPopups(Call& call) {
  Json& queue = call.player.State(kState);
  Json waiting;
  for (const Json& popup : queue.Items()) {
    (IsDue(popup, call.proto) ? call.answer.Edit("popups") : waiting).Push(popup);
  }
  queue = waiting;
}

}  // namespace lumora::sandbox
