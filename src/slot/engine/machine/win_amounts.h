#pragma once

#include <optional>

#include "slot/engine/machine/machine_options.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

// The two numbers of a win display.
struct WinAmounts {
  Coins instant = 0;  // This spin's own, over the reels.
  Coins shown = 0;    // In the slot screen's win box.

  bool operator==(const WinAmounts&) const = default;
};

struct WinRules {
  ResultWincoinsType winCoinsType = ResultWincoinsType::ALL;
  bool beforeMultipliers = false;  // A multiplier step follows, and adds the rest.
  // The total of the run that the win box shows, this spin included. None outside a run.
  std::optional<Coins> runTotal;
};

// The win that the big-win test looks at. It never includes a jackpot.
Coins CountedWin(const SpinResult& result, ResultWincoinsType winCoinsType);

WinAmounts CalcWinAmounts(const SpinResult& result, const WinRules& rules);

}  // namespace lumora
