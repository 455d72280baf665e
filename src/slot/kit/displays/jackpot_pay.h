#pragma once

#include "slot/engine/model/spin_result.h"

namespace lumora {

// A progressive jackpot that a spin paid: the tier is the index of the pay's amount in `progs`.
struct JackpotPay {
  static constexpr int kNoTier = -1;
  // The line of the pays that name a progressive jackpot.
  static constexpr int kJackpotLine = -2;

  int tier = kNoTier;
  Coins coins = 0;

  bool IsWon() const { return tier != kNoTier; }
};

// Walks the pays on `line` in order; one whose amount is an entry of `progs` names that entry's
// tier (the first such entry), and a later one overrides it. A pay that matches no entry, or a
// result without `progs`, names none.
JackpotPay FindJackpotPay(const Progs& progs, const SharedList<PaylineHitInfo>& pays,
                          int line = JackpotPay::kJackpotLine);
JackpotPay FindJackpotPay(const SpinResult& result, int line = JackpotPay::kJackpotLine);

// The last pay on the jackpot line, whatever its amount, for games whose jackpot is told by the
// pay's bucks (a count of symbols) rather than by `progs`; none when no pay is on that line.
const PaylineHitInfo* LastJackpotLinePay(const SpinResult& result);
// The first pay on `line`, for games that read the jackpot from it; none without one.
const PaylineHitInfo* FirstJackpotLinePay(const SpinResult& result,
                                          int line = JackpotPay::kJackpotLine);

// A list of its own with the amount of `tier` made `amount`, for the model's `progs` once a
// jackpot is won; a tier outside the list changes no entry, and an absent list stays absent.
Progs WithJackpotAmount(const Progs& progs, int tier, Coins amount);

}  // namespace lumora
