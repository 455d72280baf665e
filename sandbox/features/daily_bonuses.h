#pragma once

#include "sandbox/core/call.h"

// The two bonuses that come back at midnight, UTC.
namespace lumora::sandbox {

inline constexpr int64_t kDaySeconds = 24 * 60 * 60;

// Days since 1970.
inline int64_t Today(const Call& call) { return call.Now() / kDaySeconds; }

// "claimable" and "remainSeconds" of a bonus that was last taken on that day.
inline Json DescribeDaily(const Call& call, int64_t lastDay) {
  const bool claimable = lastDay < Today(call);
  return JsonObject{{"claimable", claimable},
                    {"remainSeconds", claimable ? 0 : kDaySeconds - call.Now() % kDaySeconds}};
}

Json DescribeDailyBonus(Call& call);
Json DescribeDailySpin(Call& call);

// Puts one spin of the daily wheel in the inbox.
int GiveDailySpin(Call& call);

}  // namespace lumora::sandbox
