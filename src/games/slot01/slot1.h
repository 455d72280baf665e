#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class AnimatedNumberCount;
class Skeleton;

// Sunken Doubloons: coins that turn over and are counted from the left, jackpots, and free spins.
// A result with `extras`, the value of each cell's coin, is shown in two passes: the lines, and
// then the coins and whatever else lies off the lines.
class Slot1 : public VeskSlotMachine {
 public:
  static constexpr int BONUS_SYMBOL_INDEX = 4096;  // A coin as it lands. Higher ids are its faces.

  void Bind(Binder& b) override;

  Routine OpenFreeGamePopup() override;

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine ResultState() override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  void ResetSymbolsForReplay() override {}

 private:
  // A reel sound set begins with the stop sound of each reel.
  static constexpr int kSpinStartSound = 5;
  static constexpr int kSpinningSound = 6;

  SFXAudioClipInfo ReelSound(int entry) const;

  Routine ShowLineWins(SpinResult result);
  Routine CelebrateAndShowWins(SpinResult result, Coins win);

  // The coin phase, in slot1_coins.cpp.
  Routine ShowBonusCoin(Extras values);
  void TurnCoinsOver(const Extras& values);
  Routine ShowBonusIntro();
  Routine CollectCoin(Ref<Symbol> coin, int value, int64_t newTotal);
  Routine CheerCoinTotal();
  int CoinValueAt(const Extras& values, SymbolCoord cell) const;

  Ref<Node> BonusGameIntro;
  Ref<Node> BlackPanel;
  Ref<AnimatedNumberCount> BonusTotalCoinText;
  Ref<Skeleton> TopCoin;
  Ref<Node> JackpotHUD;
  FreeSpinInfo m_info;

  int choiceReelSounds = 0;  // Which of the three reel sound sets, chosen at each spin.
  bool bonusPlay = false;    // From the coin phase until the next spin.
  LandingCue m_scatterChain;
  LandingCue m_coinChain{{.symbol = IsId(BONUS_SYMBOL_INDEX), .lights = Chain()}};
};

// The high-roller edition, which plays as the game does.
class Slot1001 final : public Slot1 {};

}  // namespace lumora
