#pragma once

#include <string>

#include "platform/base/coins.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// How a coin prize is written on a symbol of the coin wheel: a short value with its unit.
struct CoinLabel {
  static CoinLabel Of(Coins coin);

  // Digits of up to one figure stand large; longer ones stand one figure a line.
  bool IsShort() const { return value < 10; }
  // The digits, read from the top down.
  std::string Lines() const;

  Coins value = 0;
  std::string unit;  // "K", "M", "B" or none.
};

// The coin wheel's spin: the engine's spin laid along the x axis. Each symbol that it brings in
// gets its prize written on it.
class HorizontalSpin final : public VerticalSpin {
 public:
  void SetDirection(bool isReverse) { reverse = isReverse; }

 protected:
  float SymbolLength() const override { return m_SymbolSize.x; }
  float CalcDist(Vec3 pos) const override { return pos.x; }
  void SetPos(Symbol& symbol, float dist) override;
  void OnSymbolPlaced(Symbol& symbol) override { SetCoinText(symbol); }

 private:
  static void SetCoinText(Symbol& symbol);
};

// The jackpot wheel's spin: the engine's vertical spin, which marks the tiers that the bet leaves
// locked on each symbol that it brings in.
class VerticalSpinCustom final : public VerticalSpin {
 protected:
  void OnSymbolPlaced(Symbol& symbol) override { SetIsJackpotLock(symbol); }

 private:
  static void SetIsJackpotLock(Symbol& symbol);
};

}  // namespace lumora
