// Gifts that pop up unasked, while `Settings::surprises` is on.

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/daily_bonuses.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr Reward kWelcomeGift{.coins = 1'500'000, .gems = 50};
constexpr Reward kWelcomeBack{.coins = 2'000'000};
constexpr Reward kLoyaltyGift{.gems = 25};
constexpr int kDaysAway = 7;
constexpr int kLoyalVisits = 3;  // Days with a login, for each gift.
constexpr int kUnluckySpins = 15;
constexpr int kConsolationBets = 5;

void ShowInLobby(Call& call, const char* type, const Json& data = JsonObject{}) {
  QueuePopup(call.player, Merged(JsonObject{{"type", type}, {"scene", "Lobby"}}, data));
}

// The gift goes into the inbox first, because the popup has to carry its ID.
void Present(Call& call, const char* type, const char* content, const Reward& gift) {
  const int id = PutInInbox(call, {.category = type, .content = content, .reward = gift});
  ShowInLobby(call, type, JsonObject{{"inboxID", id}, {"coins", gift.coins}, {"gems", gift.gems}});
}

// Does not go through Present, since this popup wants a title and its gems nested under "reward".
void ThankForLoyalty(Call& call) {
  const char* title = "THANKS FOR PLAYING";
  const int id = PutInInbox(call, {.content = title, .reward = kLoyaltyGift});
  ShowInLobby(
      call, "freegift",
      JsonObject{
          {"inboxID", id}, {"title", title}, {"reward", JsonObject{{"gems", kLoyaltyGift.gems}}}});
}

// At most one gift a day. The daily bonus opens by itself from the second day on.
void Greet(Call& call) {
  if (!call.settings.surprises) return;
  Json& visits = call.player.State("visits");
  // On a first login no date is saved, so this number means nothing then; the branch for a count
  // of 1 returns before it is used.
  const int64_t daysAway = Today(call) - visits["date"].AsInt();
  // Further logins on the same day stop here, so "count" counts days and not logins. A clock set
  // back stops here too.
  if (daysAway <= 0) return;
  const int count = IntOf(visits["count"]) + 1;
  visits.Set("date", Today(call)).Set("count", count);

  if (count == 1) {
    if (!call.player.IsVeteran()) Present(call, "welcomegift", "Welcome to Lumora", kWelcomeGift);
    return;
  }
  // Coming back wins over loyalty: a sixth visit after eight days away brings only the welcome
  // back gift, and the next loyalty gift comes with the ninth visit.
  if (daysAway >= kDaysAway) {
    Present(call, "welcomeback", "Welcome back", kWelcomeBack);
  } else if (count % kLoyalVisits == 0) {
    ThankForLoyalty(call);
  }
  if (DescribeDailyBonus(call)["claimable"].AsBool()) ShowInLobby(call, "dailybonus");
}

// The client claims nothing for this popup, so its coins are booked at once.
void Console(Call& call, const Spin& spin) {
  // Spins skipped here neither lengthen nor break the row of losses.
  if (!call.settings.surprises || spin.paid == 0 || spin.sentAhead) return;
  Json& losses = call.player.State("lossesInARow", 0);
  // Starting free spins counts as luck even when the spin itself wins nothing.
  losses = spin.win > 0 || spin.startsFreeSpins ? 0 : losses.AsInt() + 1;
  if (losses.AsInt() < kUnluckySpins) return;

  // Starts the row again, so the next consolation takes another 15 losses.
  losses = 0;
  // Only the bet of the last spin matters: at 20,000 it gives 100,000 coins.
  const Coins coins = spin.totalBet * kConsolationBets;
  call.player.Credit("lucky you", {.coins = coins});
  QueuePopup(call.player, JsonObject{{"type", "luckyyou"}, {"scene", "Slot"}, {"coin", coins}});
}

}  // namespace

LUMORA_SANDBOX_FEATURE(Surprises) {
  features.OnLogin(Greet);
  features.OnSpin(Console);
}

}  // namespace lumora::sandbox
