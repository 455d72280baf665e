#pragma once

#include <vector>

#include "slot/kit/displays/dim_panel.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"
#include "slot/kit/displays/sprite_digits.h"

namespace lumora {

// The game's amounts in its sprite font: the digits, then the comma and the point.
class Slot76_SpriteNumberCount final : public SpriteDigitCount {};

// The four jackpots over the reels in two groups, the low and the high, that take turns: each
// stays `blinkDelayTime` seconds and then the two cross over in a second. Text i shows progressive
// value i, at once the first time and counted later on.
class Slot76_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr int kLowGroup = 0;
  static constexpr int kHighGroup = 1;

  Slot76_JackpotHUD();
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  // The low group shows, the high one not, and they take turns from now on.
  void StartJackpotBlink();
  // The turns stop, and the high group (or the low one) alone shows.
  void StopJackpotBlink(bool high);

 protected:
  int CounterCount() const override { return static_cast<int>(jackpotCoinTextArray.size()); }
  void ShowAmount(int counter, Coins amount, bool isFirst) override;

 private:
  std::vector<Ref<Slot76_SpriteNumberCount>> jackpotCoinTextArray;
};

// The spin's win over the reels: it pops in, counts, rests 0.15 s and the hide delay, and drops
// away. During the bonus it swells with each award instead and stays until the bonus hides it.
class Slot76_InstantWinCoinHUD final : public PulseDropInstantWinHUD {
 public:
  static constexpr float kSwell = 1.5f;

  using PulseDropInstantWinHUD::ShowInstantMultiflyCoins;
  using PulseDropInstantWinHUD::ShowInstantWinCoins;

  // Counts to `coins` over `duration`, swelling once, and stays shown.
  Routine ShowInstantMultiflyCoinsCoroutune(Coins coins, float duration);
  // Stops whatever it is showing and drops away. The drop is a routine of its own, started after
  // that stop, so that the stop cannot end it.
  void StartHiding();
  // The drop itself: the leave of a show, a second, and hidden.
  Routine HideInstantWinCoinsTextCoroutine();

 private:
  Routine ShowMultiflyAnimationNoHide(float factor);
};

// The black panel that dims the board while sticky wilds are laid.
class Slot76_HighlightPanel final : public BoardDimPanel {};

}  // namespace lumora
