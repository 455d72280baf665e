// Three ball machines for gems. Each draws one of its own prizes; the dearest pays billions.

#include <algorithm>

#include "sandbox/features/gem_prices.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr GemPrice kMachines[] = {
    {500, 0.99, "luckymachine_1"}, {1500, 2.99, "luckymachine_2"}, {4000, 6.99, "luckymachine_3"}};
// By machine, the cheapest first.
constexpr Coins kPrizes[][5] = {
    {300'000, 500'000, 800'000, 1'200'000, 3'000'000},
    {1'000'000, 1'500'000, 2'500'000, 4'000'000, 10'000'000},
    {2'200'000'000, 2'500'000'000, 3'000'000'000, 5'000'000'000, 12'000'000'000}};

Json& LastMachine(Call& call) {
  return call.player.State("luckymachine", JsonObject{{"machineIndex", 0}});
}

void Query(Call& call) {
  call.answer.Set("info", Describe(kMachines))
      .Set("machineIndex", LastMachine(call)["machineIndex"])
      .Set("usergem", call.player.GetBalance().gems);
}

void Claim(Call& call) {
  const size_t machine = PayForTurn(call, kMachines, "lucky machine");
  LastMachine(call).Set("machineIndex", static_cast<int>(machine));
  // The lower of two draws, so that the best prizes are rare.
  const auto draw = [&call] { return call.chance.Below(std::size(kPrizes[0])); };
  const Coins coins = kPrizes[machine][std::min(draw(), draw())];
  call.answer.Set("inbox", AwardCoins(call, "Your lucky machine", coins, "luckymachine"));
}

}  // namespace

LUMORA_SANDBOX_FEATURE(LuckyMachine) {
  features.Serve("bonus/luckymachine", "query", Query);
  features.Serve("bonus/luckymachine", "claim", Claim);
  SellGems(features, kMachines, "luckymachine");
}

}  // namespace lumora::sandbox
