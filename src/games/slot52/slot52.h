#pragma once

#include <array>
#include <optional>

#include "framework/pools/object_pool.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/gauge.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

class Skeleton;
class Slot52_BonusGame;

// Storm Cell Jackpots: every wild that lands flies into the battery, which charges with the
// server's gauge; a jackpot pay opens a pick board on which three of the awarded jackpot's kind
// come up. Wilds and scatters light in an unbroken run from the first reel, and scatters start
// free spins, announced with the alarm.
class Slot52 : public VeskSlotMachine {
 public:
  static constexpr int WILD_SYMBOL_INDEX = 2048;
  static constexpr int SCATTER_SYMBOL_INDEX = 16384;
  static constexpr int IS_SCATTER_SYMBOL = WILD_SYMBOL_INDEX | SCATTER_SYMBOL_INDEX;
  static constexpr int kReels = 5;
  static constexpr int kRows = 3;

  // One step for every 3,000 of the gauge, from step 1 up to step 9.
  static constexpr GaugeScale kBatteryScale{.full = 30000, .bands = 10, .last = 9};

  // The jackpot kinds of a bonus game, which a pay's `bucks` names backwards.
  enum JackpotKind { Minor = 0, Major = 1, Mega = 2, Grand = 3 };
  // 3 - bucks. Bucks that name no kind give "grand", as the board names every kind above 2.
  static int JackpotTypeOfBucks(int bucks);

  void Bind(Binder& b) override;

  static int GetGuageStep(int64_t gauge) { return kBatteryScale.StepOf(gauge); }
  // Charges the battery to the step of `gauge`; nothing below 1 or at the step it shows.
  void BatteryAni(int64_t gauge);
  // The amount of the last line -2 pay that equals one of the model's `progs`, or 0. Every line -2
  // pay sets the jackpot kind.
  Coins GetJackpotCoin();
  // A wild stands somewhere in the result.
  bool IsMoveEffect() const;
  // Counts the spin's win up in the win box as the bonus game shows its popup (in a run, the
  // run's total with it).
  void jackpotWinCount();

  int currentStep() const { return m_battery.currentStep(); }
  int jackpotType() const { return m_jackpotType; }
  const std::array<bool, kReels>& scatterReels() const { return isScatterAniIndex; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  Routine EnterState() override;
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  bool DrawsLinesInReplay() const override { return false; }

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  Routine ShowScatterSymbols() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;

  Routine IntroAnimation();
  Routine setMoveEffect();
  Routine BonusgameSequence(Coins jackpotCoin);
  // The line win of a jackpot spin, before the wilds' flight and the board.
  Routine ShowJackpotLineWin(SpinResult result);

 private:
  // Empty again after a bonus game, so that the next flight shows the gauge's step anew.
  void ShowEmptyBattery();
  void OnBonusGameComplete();

  Ref<Slot52_BonusGame> m_BonusGame;
  Ref<Skeleton> m_Bettery;
  Ref<Node> moveEffLayer;

  GaugeSteps m_battery;
  int m_jackpotType = Grand;
  bool IsPossibleScatter = true;
  std::array<bool, kReels> isScatterAniIndex{};
  LandingCue m_scatterChain;
  std::optional<ObjectPool<Skeleton>> m_moveEffects;
  std::optional<Flights> m_wildFlights;  // Made after their pool, and gone before it.
};

}  // namespace lumora
