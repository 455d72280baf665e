#pragma once

#include <optional>
#include <string>

#include "platform/base/coins.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_layout.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class Symbol;

// The coins of game 60 carry a multiple of the total bet. A coin's twin on the big centre cell
// (its id plus 1) is worth the same.
namespace slot60 {

inline constexpr int kDecoyCoin = 0x10000000;  // Shows a value at random while it turns.

// What a value coin pays in total bets; 0 for any other id, the decoy included.
int CoinPayMultiple(int id);
// The multiple that a coin's text shows: its pay, or 1 for any other id above 0x7fff. None for an
// id of 0x7fff or less, which shows no value; the decoy draws one at random for each text.
std::optional<int> CoinTextMultiple(int id);
// "999", then whole thousands "K", millions "M" and billions "B"; from a trillion on, all digits.
std::string CoinValueText(Coins value);
// Writes the value into the text that is the first child of each of the symbol's children, where
// it has one. `writesDecoy` draws a value for the decoy; otherwise it keeps what it shows.
void WriteCoinValue(Symbol& symbol, Coins bet, bool writesDecoy);

}  // namespace slot60

// The spin of every reel of game 60: the engine's vertical spin, with each symbol that comes onto
// the reel showing its coin value for `betCoin`, and a dimmed reel covering its symbols that are
// no coin (ids below 4000) in grey.
class Slot60_VerticalSpin final : public VerticalSpin {
 public:
  static constexpr int kFirstUndimmedId = 4000;
  static constexpr Coins kDefaultBet = 1000;

  void Bind(Binder& b) override;

  // Writes the coin value of every symbol on the reel from `betCoin`.
  void UpdateBetSymbols();
  static void SetCoinSymbolText(Symbol& symbol, Coins bet);
  // Shows the grey cover (the symbol's first child) of every symbol that is no coin while
  // `isDim` holds, and hides it otherwise.
  void SetSymbolDim();
  static void SetSymbolDim(Symbol& symbol, bool isDim);

  Coins betCoin = kDefaultBet;
  bool isDim = false;

 protected:
  // Its nudge raises no events, and only the controller releases it, also after a forced stop.
  Steps GetSteps() const override {
    return {.raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  void OnSymbolPlaced(Symbol& symbol) override;
  void BeginSlowdown() override;
  Routine MoveSymbolsRelativeCoroutine(float dist, float duration, Curve curve) override;
};

// A controller that tells every chosen reel to stop in one pass, in the same frame, with no stop
// delays and no wait for a landing.
class Slot60_ReelController final : public ReelController {
 protected:
  Routine StopReel(int reelIndex, ReelStop stop) override;
};

// The engine's layout in one of three arrangements, by `ReelStateIndex`: -1 a plain grid filled
// column by column, 1 a row with one wide reel (reel 1), 2 the free-spin arrangement with a wide
// reel in the middle. Any other value leaves the reels where they are.
class Slot60_ReelLayout final : public ReelLayout {
 public:
  void Bind(Binder& b) override;

  void UpdatePosition() override;

  int ReelStateIndex = -1;
  float BigReelWidth = 4.5f;
  float BigReelHeight = 4.5f;  // Not used by the placement.
};

}  // namespace lumora
