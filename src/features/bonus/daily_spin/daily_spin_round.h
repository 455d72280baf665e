#pragma once

#include "platform/base/coins.h"

namespace lumora {

// One spin, as the server decided it. Also known as `DailySpinPopup::RoundData`.
struct DailySpinRound {
  Coins TotalWin() const { return dailySpin + vipBonus; }

  int spinIdx = 0;      // The wheel's segment.
  Coins dailySpin = 0;  // What that says.
  int vipMultiple = 0;
  Coins vipBonus = 0;  // What the multiple adds.
};

}  // namespace lumora
