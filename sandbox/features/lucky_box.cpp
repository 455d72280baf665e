// One box of coins or five, for gems.

#include "sandbox/features/gem_prices.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr GemPrice kPrices[] = {{300, 0.99, "luckybox_1"}, {1200, 3.99, "luckybox_5"}};
constexpr int kBoxes[] = {1, 5};
// The client has the same table, and is told only places in it.
constexpr Coins kPrizes[] = {1'000'000, 70'000,  120'000, 300'000, 100'000, 400'000,
                             80'000,    350'000, 250'000, 150'000, 200'000, 90'000};

void Query(Call& call) {
  call.answer.Set("info", Describe(kPrices)).Set("usergem", call.player.GetBalance().gems);
}

void Claim(Call& call) {
  const int boxes = kBoxes[PayForTurn(call, kPrices, "lucky box")];
  JsonArray items;
  Coins win = 0;
  for (int box = 0; box < boxes; ++box) {
    const size_t item = call.chance.Below(std::size(kPrizes));
    items.push_back(item);
    win += kPrizes[item];
  }
  call.answer.Set("item", items).Set("reward", AwardCoins(call, "Your lucky box", win, "luckybox"));
}

}  // namespace

LUMORA_SANDBOX_FEATURE(LuckyBox) {
  features.Serve("bonus/luckybox", "query", Query);
  features.Serve("bonus/luckybox", "claim", Claim);
  SellGems(features, kPrices, "luckybox");
}

}  // namespace lumora::sandbox
