#pragma once

#include "sandbox/core/call.h"

namespace lumora::sandbox {

// The coin wheel of a link jackpot win: a prize in total bets, or 0 for an entry that leads to the
// jackpot wheel.
inline constexpr int kLinkCoinWheel[] = {5, 10, 0, 8, 20, 15, 0, 50, 12, 25, 0, 30};
// The tiers of the jackpot wheel.
inline constexpr const char* kLinkJackpotWheel[] = {"GRAND", "MINI", "MINOR", "MINI",
                                                    "MAJOR", "MINI", "MINOR", "MINI"};

// The next paid spin of a linked high-roller game wins the link jackpot: its coin wheel stops on
// `normalIdx` and, when that entry leads on, its jackpot wheel on `jackpotIdx`.
void DealLinkJackpotNext(Call& call, int normalIdx, int jackpotIdx = 0);

}  // namespace lumora::sandbox
