// The ladder of seven days. It starts over after the last day, and after a day that was missed.

#include <array>

#include "sandbox/core/features.h"
#include "sandbox/core/json_tools.h"
#include "sandbox/features/daily_bonuses.h"
#include "sandbox/features/inbox.h"
#include "sandbox/features/vip.h"

namespace lumora::sandbox {
namespace {

constexpr int kDays = 7;
constexpr std::array<Balance, kDays> kLadder{{
    {100'000, 0},
    {150'000, 0},
    {200'000, 10},
    {300'000, 0},
    {400'000, 20},
    {500'000, 0},
    {1'000'000, 50},
}};

// The "step" that was taken last, and the "date" of that.
Json& Progress(Call& call) { return call.player.State("dailyBonus"); }

// The step that a claim would pay now, or the one already paid today. A claim yesterday moves on
// by one, with the modulo turning 7 into 1 and 3 into 4; a longer gap goes back to 1.
int CurrentStep(Call& call) {
  const int step = IntOf(Progress(call)["step"]);
  const int64_t daysAgo = Today(call) - Progress(call)["date"].AsInt();
  if (daysAgo <= 0) return step;
  return daysAgo == 1 ? step % kDays + 1 : 1;
}

void Query(Call& call) {
  JsonArray rewards;
  for (const Balance& day : kLadder) {
    rewards.push_back(JsonObject{{"originCoin", day.coins}, {"gem", day.gems}});
  }
  call.answer = DescribeDailyBonus(call)
                    .Set("day", CurrentStep(call))
                    .Set("multiplier", VipBenefitsOf(call.player).dailyBonus)
                    .Set("reward", rewards);
}

// The bonus is not credited here but put in the inbox, and the answer names that entry so that the
// client can claim it.
void Claim(Call& call) {
  if (!DescribeDailyBonus(call)["claimable"].AsBool()) {
    Refuse(ErrorCode::AlreadyClaimed, "Today's bonus has been collected.");
  }
  // Must be read before the progress is written: once the date is today, CurrentStep gives back
  // the stored step instead of the next one.
  const int step = CurrentStep(call);
  Progress(call).Set("step", step).Set("date", Today(call));
  // The last day adds a wheel spin, as an inbox entry of its own beside the coins and gems.
  if (step == kDays) GiveDailySpin(call);

  // Steps count from 1, the ladder from 0, so step 7 reads the last entry.
  const Balance& day = kLadder[step - 1];
  const Coins coins = day.coins * VipBenefitsOf(call.player).dailyBonus;
  const int id = PutInInbox(call, {.category = "dailybonus",
                                   .content = "Your daily bonus",
                                   .reward = {.coins = coins, .gems = day.gems}});
  call.answer = DescribeDailyBonus(call).Set("inbox", JsonObject{{"inboxID", id}});
}

}  // namespace

Json DescribeDailyBonus(Call& call) { return DescribeDaily(call, Progress(call)["date"].AsInt()); }

LUMORA_SANDBOX_FEATURE(DailyBonus) {
  features.Serve("bonus/dailybonus", "query", Query);
  features.Serve("bonus/dailybonus", "claim", Claim);
}

}  // namespace lumora::sandbox
