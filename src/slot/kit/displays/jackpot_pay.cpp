/*
 * Searches a spin's line pays for the one that tells of a jackpot, and makes altered copies of the
 * amounts. The searches that return a pointer point into the result's own list, so it is good only
 * as long as that list.
 */
#include "slot/kit/displays/jackpot_pay.h"

namespace lumora {

JackpotPay FindJackpotPay(const Progs& progs, const SharedList<PaylineHitInfo>& pays, int line) {
  JackpotPay found;
  for (const PaylineHitInfo& pay : pays) {
    if (pay.line != line) continue;
    const int tier = progs.IndexOf(pay.pay);
    if (tier < 0) continue;
    // The walk goes on after a match: with `progs` of 2000 and 500, pays of 500 and then 2000 end
    // as tier 0 with 2000 coins.
    found = {.tier = tier, .coins = pay.pay};
  }
  return found;
}

JackpotPay FindJackpotPay(const SpinResult& result, int line) {
  return FindJackpotPay(result.progs, result.paylineHitDataList, line);
}

const PaylineHitInfo* LastJackpotLinePay(const SpinResult& result) {
  const PaylineHitInfo* last = nullptr;
  if (!result.paylineHitDataList) return last;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line == JackpotPay::kJackpotLine) last = &pay;
  }
  return last;
}

const PaylineHitInfo* FirstJackpotLinePay(const SpinResult& result, int line) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line == line) return &pay;
  }
  return nullptr;
}

Progs WithJackpotAmount(const Progs& progs, int tier, Coins amount) {
  Progs copy = progs.Clone();
  if (copy.Has(tier)) copy[tier] = amount;
  return copy;
}

}  // namespace lumora
