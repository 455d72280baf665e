#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class Skeleton;

// Lucky Nine Parlour: nine reels of one cell each. Four to eight jackpot symbols open the jackpot
// ladder, a pick among four cards that can climb to a bigger jackpot; nine pay the grand jackpot.
// Exactly three bonus symbols open the twelve-card bonus. Six meters, one for each jackpot from
// four to nine symbols, light up as the jackpot symbols land. There are no free spins.
class Slot58 : public VeskSlotMachine {
 public:
  static constexpr int kReels = 9;
  static constexpr int kJackpotSymbol = 256;
  static constexpr int kBonusSymbol = 512;
  static constexpr int kLeastJackpot = 4;
  static constexpr int kGrandJackpot = 9;
  static constexpr int kCardBonusSymbols = 3;
  // A pay on this line is a jackpot pay, its `bucks` the symbols that won it.
  static constexpr int kJackpotLine = -2;

  static constexpr char kJackpotBonusPopup[] = "JackpotBonusFeaturePopup";
  static constexpr char kGrandJackpotPopup[] = "GrandJackpotPopup";
  static constexpr char kCardBonusPopup[] = "CardBonusFeaturePopup";

  void Bind(Binder& b) override;

  // The jackpot of `size` symbols: `progs` counts down from the grand jackpot of nine. 0 for a size
  // outside 4 to 9, or an entry that the list lacks.
  static Coins JackpotOf(const Progs& progs, int size);
  // The feature's prize, the result's "earn": 0 where it is empty or no number.
  static Coins ParseEarn(const std::string& earn);
  // The prize in line bets; 0 without a line bet.
  static Coins InLineBets(Coins prize, Coins lineBet);
  // What the win display counts to on a jackpot spin: each jackpot pay at its jackpot, every other
  // pay before multipliers, each once.
  static Coins JackpotSpinWin(const SpinResult& result);

  // The number of reels whose result symbol is `symbolId`.
  int GetSpecificSymbolCnt(int symbolId) const;
  // Plays "up" once on every meter.
  void TurnOffJackpotUI();
  // Switches the particles of the meter of `jackpotCnt` symbols, all others off first.
  void TurnOnOffJPUI_Particle(int jackpotCnt, bool on);
  const Ref<Node>& JPUI() const { return m_JPUI; }
  void PlayBonusMusic() const;
  // The base game's music again, as a feature's popup ends.
  void PlayNormalMusic() { PlayNormalBGM(); }

  int jackpotCount() const { return nJackpotCnt; }
  int scatterCount() const { return nScatterCnt; }
  int addedJackpotCount() const { return nAddedJackpotCnt; }

 protected:
  void OnSlotMachineEnter() override;

  Routine SpinState() override;
  Routine ResultState() override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  void PlayWinAndStopSFXSequence() override;
  Routine ShowScatterSymbols() override;

  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;

 private:
  static constexpr float kLoopAfterLastJackpot = 0.6f;
  static constexpr float kIntroSeconds = 2.333f;
  static constexpr float kFeatureAutoClose = 600;
  static constexpr float kGrandAutoClose = 30;

  void playSpecSymbolSoundInReel(int reelIndex);
  Ref<Node> Meter(int jackpotCnt) const;
  Ref<Skeleton> MeterAnimation(int jackpotCnt) const;
  void SwitchMeterParticles(int jackpotCnt, bool on);
  void ResetTopCell(int reelIndex);
  bool IsResultSymbol(int reelIndex, int symbolId) const;
  void ResetCounters();
  Coins Earn() const;

  Routine LoopJackpotUI(int jackpotCnt);
  Routine jackpotUIAni();
  Routine CardBonusFeatureCoroutine(SpinResult sp2);
  Routine OpenCardBonusGamePopup();
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup();
  Routine CelebrateBigWinAfterFeature();

  Ref<Node> m_JPUI;
  int nJackpotCnt = 0;
  int nScatterCnt = 0;
  int nDiaCnt = 0;
  int nBonusCnt = 0;
  int nAddedScatterCnt = 0;
  int nAddedJackpotCnt = 0;
  int nTotalJackpotCnt = 0;
};

// The six jackpot amounts under the meters, from nine symbols down to four.
class Slot58_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

 private:
  std::array<Ref<AnimatedNumberCount>, 6> m_Jackpot;  // Of four to nine symbols.
};

}  // namespace lumora
