#pragma once

#include <array>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/picks/fixed_outcome_pick.h"

namespace lumora {

class AnimatedNumberCount;
class Button;
class Skeleton;
class Slot7_InstantWinCoinHUD;

// Big Top Wheel: a pick of one of three symbols, a prize wheel, and free spins that pay double.
// The pick is read from the reels and the wheel from `extras`. Neither has a time-out, and neither
// tells the server anything: the prizes come with the result. The outer rows are not in play.
class Slot7 : public VeskSlotMachine {
 public:
  static constexpr int kBonusSymbol = 128;
  static constexpr int kWheelSymbol = 256;

  void Bind(Binder& b) override;

  // While the pick waits, the stop button picks at random.
  void StopSpin(bool forceStop) override;
  using VeskSlotMachine::StopSpin;

  void onChooseBonus(int nReelIdx);
  void onWheelStart();

  Routine OpenFreeGamePopup() override;
  using SlotMachine::JackpotPopupCoroutine;

 protected:
  void OnSlotMachineEnter() override;
  void OnFrame() override;
  void OnChangeMode(const std::string& mode) override;
  Routine SpinState() override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  using VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine;
  Routine ShowScatterSymbols() override;
  Routine StartFreeSpins() override;
  Routine EndFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  static constexpr int kPickReelCount = 3;
  static constexpr int kWheelReel = 2;
  static constexpr char kJackpotPopup[] = "JackpotPopup";
  static constexpr char kPickPopup[] = "BonusPickPopup";

  enum class PayType { Paylines = 2, BonusSymbols = 5 };

  // What belongs to each of the first three reels.
  struct ReelDisplays {
    Ref<Node> freeBackground;
    Ref<Node> pickBackground;
    Ref<Button> pickButton;
    Ref<AnimatedNumberCount> wonPrize;
    Ref<AnimatedNumberCount> missedPrize;
  };

  void ChooseSpinSounds();
  bool checkSymbolInReel(int nReelIdx, int nSymbolID) const;
  bool HasBonusSymbolsUpTo(int reelIndex) const;
  void turnOffBonusGameResources();
  void ShowFreeReelBackgrounds(bool shown);

  Extras ResultExtras() const;
  bool checkJackpot() const;
  bool IsDoubledSpin() const;
  Coins getJackpotPrize() const;
  Coins getOriPrizeExceptBonus() const;

  Routine ShowLineWins(SpinResult result);
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData, PayType nTypePay,
                                             bool bShowInstant);
  Routine ShowWinDoubled(SpinResult result);
  bool DeservesBigWin(const SpinResult& result);

  // The pick, in slot7_pick.cpp.
  bool IsPickWon() const;
  Routine ShowBonusSymbols();
  Routine showBonusPickPopup();
  void changeBonusSymbolToTapWaiting(int nReelIdx);
  Routine ChooseAfterProc(int nSelectedReel);
  Routine showBonusPrize(int nReel, Ref<Symbol> picked);
  void ShowMissedPrizes();
  Routine ShowPickWin();

  // The wheel, in slot7_wheel.cpp.
  bool IsWheelPrizeWon() const;
  Routine JackpotPopupCoroutine();
  Routine ShowWheelJackpot(int type);
  Routine ShowWheelCoins();
  Routine WheelBonusCoroutine();
  Routine SpinWheel();

  Ref<Slot7_InstantWinCoinHUD> InstantWin;
  Ref<Skeleton> saMultiCoinEff;
  std::array<ReelDisplays, kPickReelCount> m_reelDisplays;
  std::array<Ref<Skeleton>, 3> m_jackpotMarks;  // By jackpot type.
  Ref<Node> WheelReelBG;
  Ref<Node> Wheel;
  Ref<Node> WheelIntro;
  Ref<Node> WheelDarkBG;
  Ref<Node> WheelDarkBGAfterStart;
  Ref<Node> WheelPannel;
  Ref<Node> NeedleWheel;
  Ref<Skeleton> anmWheel;

  float nAutoCloseTimeForPopup = 30;

  FixedOutcomePick m_pick;      // Offered while it waits for the player.
  bool m_isWheelBonus = false;  // The wheel waits for the player.
  bool isBonusTapDone = false;
  bool isWheelTapDone = false;
  bool bEarned = false;  // This result has been credited already.
  Vec3 xPosWheel{};      // Where the wheel stands while it is out of sight.
};

}  // namespace lumora
