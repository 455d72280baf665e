// The regulars take turns at winning big, and the player's friends congratulate on the player's
// wins.

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/friends.h"
#include "sandbox/features/inbox.h"
#include "sandbox/slots/catalogue.h"

namespace lumora::sandbox {
namespace {

constexpr int kUnlockLevel = 5;
constexpr int kGemsForLike = 5;
constexpr size_t kMostCongratulations = 4;
constexpr int kBetsPerCongratulation = 10;  // It pays this share of the bet that won.

// "shown" and "liked" are the last such wins of the regulars. "own" counts the player's wins, of
// which "open" has those that nobody has congratulated on yet.
Json& State(Call& call) { return call.player.State("broadcasts"); }

int Next(Json& counter) { return IntOf(counter = counter.AsInt() + 1); }

const char* WinTypeOf(Coins bets) {
  return bets >= kMegaWin ? "megawin" : bets >= kHugeWin ? "hugewin" : "bigwin";
}

void Query(Call& call) {
  std::vector<const Game*> games = call.games.All();
  std::erase_if(games, [](const Game* game) { return game->IsHighRoller(); });
  if (games.empty()) Refuse(ErrorCode::InvalidRequest, "Nobody is playing.");

  const int winID = Next(State(call).Edit("shown"));
  const Coins bets = call.chance.Between(kBigWin, kMegaWin + kBigWin);
  call.answer = Regulars()[(winID - 1) % Regulars().size()].Describe();
  call.answer.Set("winID", winID)
      .Set("slotID", call.chance.Pick(games)->kind)
      .Set("winType", WinTypeOf(bets))
      .Set("winAmount", bets * call.Number("totbet"))
      .Set("like", true);
}

void Like(Call& call) {
  const int64_t winID = call.Number("winID");
  if (winID <= State(call)["liked"].AsInt() || winID > State(call)["shown"].AsInt()) {
    Refuse(ErrorCode::AlreadyClaimed, "This win can no longer be liked.");
  }
  State(call).Set("liked", winID);
  call.answer.Set("inboxID", PutInInbox(call, {.content = "Thanks for the like!",
                                               .reward = {.gems = kGemsForLike}}));
}

void Announce(Call& call, const Spin& spin) {
  if (spin.sentAhead || spin.totalBet == 0 || spin.win < kBigWin * spin.totalBet) return;
  if (FriendsOf(call.player).empty()) return;
  const int winID = Next(State(call).Edit("own"));
  State(call).Edit("open").Set(std::to_string(winID), spin.totalBet);
  call.answer.Set("win",
                  JsonObject{{"winID", winID}, {"type", WinTypeOf(spin.win / spin.totalBet)}});
}

// The client claims nothing for these, so they are booked here.
void Congratulate(Call& call) {
  const std::string winID = std::to_string(call.Number("winID"));
  Json& open = State(call).Edit("open");
  if (!open.Has(winID)) Refuse(ErrorCode::InvalidId, "There is no such win.");
  const Coins coins = open[winID].AsInt() / kBetsPerCongratulation;
  open.Erase(winID);

  JsonArray list;
  for (const Regular& regular : FriendsOf(call.player)) {
    if (list.size() == kMostCongratulations) break;
    list.push_back(regular.Describe());
    list.back().Set("reward", ToJson(Reward{.coins = coins}));
    call.player.Credit("congratulation", {coins});
  }
  call.answer.Set("list", list);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Broadcasts) {
  features.Serve("slot/broadcast", "query", Query);
  features.Serve("slot/broadcast", "like", Like);
  features.Serve("slot/broadcast", "congrats2", Congratulate);
  features.OnSpin(Announce);
  features.OnSummary([](Call& call) { call.answer.Edit("broadcast").Set("level", kUnlockLevel); });
}

}  // namespace lumora::sandbox
