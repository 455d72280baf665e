// The coin packages, and the way to them for a player who has run out.

#include "sandbox/core/features.h"
#include "sandbox/core/popups.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

struct Package {
  const char* productId;
  Reward reward;
};

constexpr Package kPackages[] = {
    {"coins_1", {.coins = 2'000'000, .gems = 20, .vipPoint = 20}},
    {"coins_2", {.coins = 6'000'000, .gems = 60, .vipPoint = 50}},
    {"coins_3", {.coins = 15'000'000, .gems = 150, .vipPoint = 100}},
    {"coins_4", {.coins = 40'000'000, .gems = 400, .vipPoint = 200}},
    {"coins_5", {.coins = 125'000'000, .gems = 1'250, .vipPoint = 500}},
    {"coins_6", {.coins = 300'000'000, .gems = 3'000, .vipPoint = 1'000}},
};

}  // namespace

LUMORA_SANDBOX_FEATURE(CoinShop) {
  for (const Package& package : kPackages) {
    features.Sell(package.productId, [&package](Call& call) {
      return PutInInbox(call, {.subCategory = "pay",
                               .content = "Thank you for your purchase!",
                               .reward = package.reward});
    });
  }
  features.After("slot/allin",
                 [](Call& call) { QueuePopup(call.player, JsonObject{{"type", "coinshop"}}); });
}

}  // namespace lumora::sandbox
