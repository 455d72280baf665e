#pragma once

#include <optional>

#include "framework/counting/instant_win_coin_hud.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// The game's instant win. It keeps the win before multipliers on screen until the multiplier step
// counts the whole win, swelling as it does.
class Slot102_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  static constexpr Vec3 kMulScale{1.5f, 1.5f, 1};

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void ShowInstantMulWinCoins(Coins coins, float durationTime);

  bool isMul() const { return _isMul; }
  void setIsMul(bool value) { _isMul = value; }

 private:
  Routine ShowAnimation(float durationTime);
  Routine ShowMulAnimation(float durationTime);
  void Count(Coins coins, float durationTime);

  bool _isMul = true;
};

// Plain lines through the centres of a line's cells, and red for a pay that carries a multiplier.
// Only the `Line` type draws.
class Slot102_Payline final : public Paylines {
 public:
  Slot102_Payline() { m_PreloadPaylineCount = 10; }

  void Draw(int lineIndex, int length, bool clear) override;
  void Draw(int lineIndex, int length, bool clear, bool ismul);

 protected:
  Color ColorOfLine(int lineIndex) const override;

 private:
  std::optional<Color> m_colour;  // Of the game's own call.
};

// The engine's reel spin, whose slowdown tells of its start as soon as the strip has jumped to the
// stop, before the first symbol of the stop is taken from the strip: the machine rewrites that
// entry then.
class Slot102_VerticalSpin final : public VerticalSpin {
 protected:
  Task<std::optional<Landing>> SeekTarget() override;
};

}  // namespace lumora
