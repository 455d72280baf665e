#pragma once

#include <optional>
#include <span>

#include "slot/engine/machine/machine_options.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

// a - b, or 0 where that would be below 0.
constexpr Coins CoinsLess(Coins a, Coins b) { return a > b ? a - b : 0; }

// a - b + c, right also where a - b alone would be below 0, and 0 where the whole would be.
constexpr Coins CoinsLessPlus(Coins a, Coins b, Coins c) {
  return a >= b ? a - b + c : CoinsLess(c, b - a);
}

// The two numbers of a win display.
struct WinAmounts {
  Coins instant = 0;  // This spin's own, over the reels.
  Coins shown = 0;    // In the slot screen's win box.

  bool operator==(const WinAmounts&) const = default;
};

// What a win display shows of a spin's two amounts.
enum class WinShowing {
  // Both; in a run, a spin whose own amount is 0 leaves the box on the total it shows.
  Both,
  // The same, with the spin's own amount kept off the reels.
  BoxAlone,
  // Both as they are given, where the game's own step has decided what they show.
  AsGiven,
};

struct WinRules {
  ResultWincoinsType winCoinsType = ResultWincoinsType::ALL;
  bool beforeMultipliers = false;  // A multiplier step follows, and adds the rest.
  // The total of the run that the win box shows, this spin included. None outside a run.
  std::optional<Coins> runTotal;
};

// The win that the big-win test looks at. It never includes a jackpot.
Coins CountedWin(const SpinResult& result, ResultWincoinsType winCoinsType);
// What the spin earned as the win type counts it: with its jackpot where every win counts, its
// pays on lines alone otherwise.
Coins EarnedWin(const SpinResult& result, ResultWincoinsType winCoinsType);

WinAmounts CalcWinAmounts(const SpinResult& result, const WinRules& rules);

// A multiplied win told twice: first as it stood before the multipliers, then as it is.
struct TwoStageWin {
  WinAmounts first;
  WinAmounts second;

  bool operator==(const TwoStageWin&) const = default;
};

// The box shows the counted win (the run's total in a run), less the multipliers' gain at first
// where the display counts from before the multipliers. The instant display counts this spin's
// `totalOriWinCoin` up to its `totalWinCoin`.
TwoStageWin CalcTwoStageWin(const SpinResult& result, const WinRules& rules);

// The highest tier whose threshold the win is above: 0 below the first, and `thresholds.size()`
// above the last. The thresholds are looked at from the last one down.
int WinTierOf(Coins win, std::span<const Coins> thresholds);

}  // namespace lumora
