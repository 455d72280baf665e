// How the four timed bonuses stand.

#include "sandbox/core/features.h"
#include "sandbox/features/daily_bonuses.h"
#include "sandbox/features/lucky_bonus.h"
#include "sandbox/features/shop_bonus.h"

namespace lumora::sandbox {
namespace {

// Asks each bonus to describe itself and adds how many of them can be claimed now.
Json DescribeBonuses(Call& call) {
  Json bonuses = JsonObject{{"dailybonus", DescribeDailyBonus(call)},
                            {"dailyspin", DescribeDailySpin(call)},
                            {"luckybonus", DescribeLuckyBonus(call)},
                            {"shopbonus", DescribeShopBonus(call)}};
  int ready = 0;
  // Counts before "bonus" is added, so that only the four bonuses are members here. With two
  // claimable, the result is 2.
  for (const auto& [name, bonus] : bonuses.Members()) ready += bonus["claimable"].AsBool();
  return bonuses.Set("bonus", ready);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(BonusHub) {
  features.Serve("bonus/info", [](Call& call) { call.answer = DescribeBonuses(call); });
  // The summary carries just the count; the details come with bonus/info.
  features.OnSummary([](Call& call) { call.answer.Set("bonus", DescribeBonuses(call)["bonus"]); });
}

}  // namespace lumora::sandbox
