// A small slot for gems, which always lines up three of a kind.

#include <algorithm>

#include "sandbox/features/gem_prices.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr GemPrice kStakes[] = {
    {1000, 1.99, "luckyspin_1"}, {3000, 4.99, "luckyspin_3"}, {5000, 7.99, "luckyspin_5"}};
// From symbol 1 on.
constexpr Coins kPaysPerGem[] = {200, 300, 500, 1000, 2500, 10'000};

void Query(Call& call) {
  Json rewards = JsonObject{};
  for (const GemPrice& stake : kStakes) {
    JsonArray pays;
    for (const Coins pay : kPaysPerGem) pays.push_back(pay * stake.gems);
    rewards.Set(std::to_string(stake.gems / 1000), pays);
  }
  call.answer.Set("info", Describe(kStakes)).Set("rewardInfo", rewards);
}

void Claim(Call& call) {
  const GemPrice& stake = kStakes[PayForTurn(call, kStakes, "lucky spin")];
  // The lower of two draws, so that the best symbols are rare.
  const auto draw = [&call] { return call.chance.Between(1, std::size(kPaysPerGem)); };
  const int symbol = std::min({draw(), draw()});
  const Coins win = kPaysPerGem[symbol - 1] * stake.gems;
  call.answer.Set("symbol", JsonArray{symbol, symbol, symbol})
      .Set("inbox", AwardCoins(call, "Your lucky spin", win, "luckyspin"));
}

}  // namespace

LUMORA_SANDBOX_FEATURE(LuckySpin) {
  features.Serve("bonus/luckyspin", "query", Query);
  features.Serve("bonus/luckyspin", "claim", Claim);
  SellGems(features, kStakes, "luckyspin");
}

}  // namespace lumora::sandbox
