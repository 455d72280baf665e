/*
 * Pays a coin bonus through the inbox every eight hours, multiplied by the player's VIP benefit.
 * The saved due time ties it together: a claim is refused before it and moves it on, and the
 * description turns it into seconds left. Claims and lobby summaries use the same description.
 */
#include "sandbox/features/shop_bonus.h"

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/vip.h"

namespace lumora::sandbox {
namespace {

constexpr Coins kBaseCoins = 100'000;
constexpr int64_t kIntervalSeconds = 8 * 60 * 60;

// Starts at 0, a time long past, so a new player can claim at once.
Json& DueAt(Call& call) { return call.player.State("shopBonusDue", 0); }

// With a multiplier of 1.5 this is 150,000 coins.
Coins BonusCoins(Call& call) { return kBaseCoins * VipBenefitsOf(call.player).shopBonus; }

void Claim(Call& call) {
  if (DueAt(call).AsInt() > call.Now()) {
    Refuse(ErrorCode::AlreadyClaimed, "The shop bonus is not ready yet.");
  }
  // Counts from the claim and not from the old due time, so bonuses missed do not add up.
  DueAt(call) = call.Now() + kIntervalSeconds;
  const int id = PutInInbox(call, {.category = "shopbonus",
                                   .content = "Your shop bonus",
                                   .reward = {.coins = BonusCoins(call)}});
  // The due time has moved by now, so the description shows the countdown to the next bonus.
  call.answer = DescribeShopBonus(call).Set("inbox", JsonObject{{"inboxID", id}});
}

}  // namespace

Json DescribeShopBonus(Call& call) {
  const int64_t left = DueAt(call).AsInt() - call.Now();
  if (left <= 0) return JsonObject{{"claimable", true}, {"coins", BonusCoins(call)}};
  return JsonObject{{"claimable", false},
                    {"remainSeconds", left},
                    {"initCoins", kBaseCoins},
                    {"multiplier", VipBenefitsOf(call.player).shopBonus}};
}

LUMORA_SANDBOX_FEATURE(ShopBonus) {
  features.Serve("bonus/shopbonus", "claim", Claim);
  features.OnSummary([](Call& call) { call.answer.Set("shopBonus", DescribeShopBonus(call)); });
}

}  // namespace lumora::sandbox
