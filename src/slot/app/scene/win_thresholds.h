#pragma once

#include "app/core/model/win_type.h"
#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

// How many total bets make a big, a huge and a mega win.
class WinThresholds {
 public:
  WinThresholds() = default;
  // From the enter answer's "winMultiple". A threshold that is missing or negative is never
  // reached.
  explicit WinThresholds(const Json& winMultiple);

  WinType Classify(Coins winCoin, Coins totalBet) const;

 private:
  static constexpr int kNever = -1;

  int m_bigWin = kNever;
  int m_hugeWin = kNever;
  int m_megaWin = kNever;
};

}  // namespace lumora
