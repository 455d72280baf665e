// A coin bank that paid spins fill, and that is bought out in the store.

#include "sandbox/features/vault.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/levels.h"

namespace lumora::sandbox {
namespace {

constexpr char kProduct[] = "lumora.vault";
constexpr double kPrice = 4.99;
constexpr int kVipPoints = 50;
// 15,000,000 coins, a quarter of the capacity.
constexpr Coins kVeteransCoins = kVaultCapacity / 4;

// The starting sum applies until something is saved; after that, being a veteran makes no
// difference.
Json& Saved(Player& player) {
  return player.State("vaultCoins", player.IsVeteran() ? kVeteransCoins : 0);
}
Coins CoinsIn(Player& player) { return Saved(player).AsInt(); }
// The vault opens on reaching kVaultLevel itself, not the level after.
bool IsLocked(Player& player) { return LevelOf(player) < kVaultLevel; }

void Describe(Call& call) {
  call.answer.Set("vault",
                  JsonObject{{"locked", IsLocked(call.player)},
                             {"level", kVaultLevel},
                             {"coins", CoinsIn(call.player)},
                             {"maxCoins", kVaultCapacity},
                             {"isMax", false},
                             {"payment", JsonObject{{"amount", kPrice}, {"productID", kProduct}}}});
}

// A free spin or a locked vault adds nothing, but the answer still describes the vault. An empty
// one is full after 400 paid spins.
void Fill(Call& call, const Spin& spin) {
  if (spin.paid > 0 && !IsLocked(call.player)) {
    SetVaultCoins(call.player, CoinsIn(call.player) + kVaultCoinsPerSpin);
  }
  Describe(call);
}

int BuyOut(Call& call) {
  // The coins have to be read before the vault is emptied, or the purchase would pay none.
  const Reward reward{.coins = CoinsIn(call.player), .vipPoint = kVipPoints};
  SetVaultCoins(call.player, 0);
  return PutInInbox(call, {.category = "vault",
                           .subCategory = "pay",
                           .content = "The coins of your vault",
                           .reward = reward});
}

}  // namespace

// Caps the sum, so callers may add freely: 59,900,000 plus 150,000 is saved as 60,000,000.
void SetVaultCoins(Player& player, Coins coins) { Saved(player) = std::min(coins, kVaultCapacity); }

LUMORA_SANDBOX_FEATURE(Vault) {
  features.Serve("user/vault", "query", Describe);
  features.OnSummary(Describe);
  features.OnSpin(Fill);
  features.Sell(kProduct, BuyOut);
}

}  // namespace lumora::sandbox
