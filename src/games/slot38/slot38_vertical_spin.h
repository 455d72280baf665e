#pragma once

#include <array>
#include <vector>

#include "slot/engine/reels/reel_strips.h"
#include "slot/kit/reels/hold_or_overrun_spin.h"

namespace lumora {

// A reel of game 38. It stops in one move along its slowdown curve, and can sit a spin out or run
// past its stop (though the game asks for neither). For the bonus reels it rolls up into a strip of
// multipliers, the jackpot and the respin, stops that strip on a value, and rolls back down onto
// the spin's column.
class Slot38_VerticalSpin final : public HoldOrOverrunSpin {
 public:
  static constexpr int SYMBOL_JACKPOT = 2049;
  static constexpr int SYMBOL_RESPIN = 2050;
  static constexpr int BONUS_SYMBOL_INDEX = 1024;
  static constexpr int kBonusSymbolBase = 2048;  // A multiplier's id is this plus the multiplier.
  static constexpr int kBonusColumns = 11;
  static constexpr int kBonusRows = 5;

  // The bonus strip of each reel, by `m_reelIndex`.
  static constexpr std::array<std::array<int, kBonusColumns>, kBonusRows> REEL_MUL_ARRAY = {{
      {2058, 2148, 2098, 2078, 2050, 2098, 2148, 2068, 2050, 2088, 2078},
      {2078, 2348, 2148, 2078, 2050, 2148, 2348, 2088, 2050, 2098, 2108},
      {2348, 2548, 2118, 2148, 2050, 2248, 2548, 2098, 2050, 2148, 2148},
      {2148, 3048, 2348, 2548, 2050, 2348, 3048, 2248, 2050, 2448, 2348},
      {2248, 4048, 2548, 2448, 2050, 2348, 3048, 2448, 2049, 2348, 3048},
  }};

  // The column of the row whose id is that of `multiple` (-1 the jackpot, -2 the respin), or 0.
  static int BonusColumnOf(int row, int multiple);
  // One of the bonus reels' symbols, on any reel.
  static bool IsBonusSymbol(int id);

  void Bind(Binder& b) override;
  void Init() override;
  float GetRewindDelay() const { return m_rewindDelay; }

  // Rolls up into the bonus strip, keeping `symbolList` (the spin's column, from the top) for the
  // way back.
  Routine RewindBonusReel(std::vector<int> symbolList);
  // Stops the bonus strip with the value's symbol in the middle row.
  Routine BonusReelSlowdown(int multiple);
  // Rolls down onto the kept column. Where the jackpot showed, it takes the bonus symbol's place.
  Routine RewindOriginReel();

 private:
  static constexpr int kOriginEntries = 3;

  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  Symbol& SwapSymbol(int dir, SymbolState state, int subIndex) override;
  int BonusTravel(int entry) const;

  int m_reelIndex = 0;  // Its row of `REEL_MUL_ARRAY`.
  float m_SpinDuration = 2;
  Curve m_SpinCurve;
  float m_rewindDelay = 0;  // From the start of this reel's rewind to the next one's.
  float m_RewindDuration = 1;
  Curve m_RewindCurve;

  std::vector<int> symbolIDList;
  int currentSymbolIndex = 0;  // The next entry of the column while it is restored.
  bool isOrigin = false;
  ReelStrips bonusReelStrips;
  ReelStrips OriginStrips;
};

}  // namespace lumora
