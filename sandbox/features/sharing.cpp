// Links: those the player posts, and those that open the client and carry a gift.

#include <fmt/format.h>

#include "sandbox/core/features.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr Coins kLinkGift = 50'000;

// The link's "shareID=..." or "reward_key=..." parameter; empty when it has neither.
std::string_view GiftParameter(std::string_view link) {
  for (size_t start = link.find('?'); start != link.npos; start = link.find('&', start)) {
    // Without this step the search for the next '&' would find the same one for ever.
    ++start;
    // When no separator follows, the length is far too large, and substr cuts it at the end of the
    // link.
    const std::string_view parameter = link.substr(start, link.find_first_of("&#", start) - start);
    if (parameter.starts_with("shareID=") || parameter.starts_with("reward_key=")) return parameter;
  }
  return {};
}

// Each link pays each player once.
void FollowLink(Call& call) {
  const std::string_view gift = GiftParameter(call.body["vars"].AsString());
  // As a login hook this also runs for players who came without a link, so it leaves quietly
  // instead of refusing.
  if (gift.empty()) return;
  Json& followed = call.player.State("followedLinks");
  if (followed.Has(gift)) return;
  // The key is the whole parameter, name included, so "shareID=7" and "reward_key=7" are two
  // gifts.
  followed.Set(gift, true);
  PutInInbox(call, {.content = "A gift from a link", .reward = {.coins = kLinkGift}});
  QueuePopup(call.player, JsonObject{{"type", "alert"},
                                     {"title", "A gift for you!"},
                                     {"content", "Your coins are waiting in the inbox."}});
}

void MakeLink(Call& call) {
  // The counter belongs to all players together, so two players do not get the same number.
  Json& shares = call.players.SharedState("shares");
  shares = shares.AsInt() + 1;
  call.answer.Set("link", fmt::format("lumora://share?shareID={}", shares.AsInt()));
}

void TickShareBoxes(Call& call) {
  for (const char* popup :
       {"bigwin", "hugewin", "megawin", "jackpot", "freespin", "luckyball", "vipwheel"}) {
    call.answer.Edit("shareChecked").Set(popup, true);
  }
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Sharing) {
  features.Serve("share/feed", "request", MakeLink);
  features.Serve("login/activate", FollowLink);
  features.Serve("login/sharereward", FollowLink);
  features.OnLogin(FollowLink);
  features.OnSummary(TickShareBoxes);
}

}  // namespace lumora::sandbox
