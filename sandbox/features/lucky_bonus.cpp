// A small slot that always lines up three of a kind.

#include "sandbox/features/lucky_bonus.h"

#include <algorithm>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

// What the symbols pay, from id 1 on.
constexpr Coins kPays[] = {20'000,  30'000,  50'000,    100'000,  150'000,
                           250'000, 500'000, 1'000'000, 5'000'000};

// Holds the time from which the free spin is ready. It starts at 0, so a new player can spin at
// once.
Json& FreeAt(Call& call) { return call.player.State("luckyBonusFreeAt", 0); }

// A time already past counts as 0 instead of a negative wait, and DescribeLuckyBonus takes exactly
// 0 as ready.
int64_t SecondsToFreeSpin(Call& call) {
  return std::max<int64_t>(FreeAt(call).AsInt() - call.Now(), 0);
}

void Query(Call& call) {
  JsonArray pays;
  for (const Coins pay : kPays) pays.push_back(pay);
  call.answer = DescribeLuckyBonus(call);
  call.answer.Set("rewardInfo", pays).Set("payGem", kLuckyBonusGems);
}

void Claim(Call& call) {
  if (call.Text("spinType") == "1") {
    call.player.Debit("lucky bonus", {.gems = kLuckyBonusGems});
  } else if (SecondsToFreeSpin(call) > 0) {
    Refuse(ErrorCode::AlreadyClaimed, "Your free spin is not ready yet.");
  } else {
    // The new wait runs from this claim, not from when the spin became ready: claimed at 10'000,
    // the next is free at 11'800. A paid spin leaves the timer as it was.
    FreeAt(call) = call.Now() + kLuckyBonusSeconds;
  }

  // The lower of two draws, so that the best symbols are rare.
  const auto draw = [&call] { return call.chance.Between(1, std::size(kPays)); };
  // With nine symbols and even draws, symbol 9 needs both draws to be 9, 1 chance in 81, while
  // symbol 1 comes up 17 times in 81.
  const int symbol = std::min({draw(), draw()});
  const Coins win = kPays[symbol - 1];
  const int inboxID = PutInInbox(
      call, {.category = "luckybonus", .content = "Your lucky bonus", .reward = {.coins = win}});

  // This replaces the whole answer, so the other fields are set after it. It also has to follow
  // the timer's change, to report the new wait.
  call.answer = DescribeLuckyBonus(call);
  call.answer.Set("symbol", JsonArray{symbol, symbol, symbol})
      .Set("coin", win)
      .Set("inbox", JsonObject{{"inboxID", inboxID}})
      .Set("usergem", call.player.GetBalance().gems);
}

}  // namespace

Json DescribeLuckyBonus(Call& call) {
  const int64_t wait = SecondsToFreeSpin(call);
  return JsonObject{
      {"claimable", wait == 0}, {"chance", wait == 0 ? 1 : 0}, {"remainSeconds", wait}};
}

LUMORA_SANDBOX_FEATURE(LuckyBonus) {
  features.Serve("bonus/luckybonus", "query", Query);
  features.Serve("bonus/luckybonus", "claim", Claim);
}

}  // namespace lumora::sandbox
