#pragma once

#include <array>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;

// Midnight Diner: bucks that add up to one of five jackpots, and a choice of three kinds of free
// spins. The bucks are counted on the reels as they land, not read from the pays.
class Slot9 : public VeskSlotMachine {
 public:
  void Bind(Binder& b) override;

  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  Routine OpenBucksPopup(int bucks) override;
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  Routine EnterState() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;
  void PlayStopSFX() override {}

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void PlayWinAndStopSFXSequence() override;
  void StartLoopHitSymbolsAndDrawPaylines() override;
  void PlayRespinSFX() override {}

  Routine StartFreeSpins() override;
  Routine EndFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void LoadSymbols() override;

 private:
  static constexpr int kReelCount = 5;

  struct JackpotTitle {
    Ref<Skeleton> art;
    Ref<Node> background;
  };

  void ClearHits();
  void StopHitSweep();
  Routine showH(int i);

  void LandScatter(int reelIndex, Symbol& scatter);
  void LandBucks(int reelIndex, Symbol& bucks);
  Routine specialSymbolSound();
  void TurnOffScatterSymbol();

  bool IsJackpotWon() const { return BucksLadder::WinsJackpot(nBucksCnt); }
  const JackpotTitle& TitleOfJackpot() const;
  Routine ShowJackpotSymbols();
  void showJackpotTitleAni();

  Routine MinigameSequence();
  Routine PlayChosenFreeSpins();
  std::string ModeOfRun() const;

  ChoiceOfThreeRuns m_runs;
  float nAutoCloseTimeForPopup = 30;
  std::array<JackpotTitle, BucksLadder::kHighestRank - BucksLadder::kLowestRank + 1>
      m_jackpotTitles;  // Lowest first.
  Ref<Node> objFreeBG;
  Ref<Node> reelAcc;
  SoundClip JACKPOT_BGM;
  SoundClip JACKPOT_COIN;

  int nScatterCnt = 0;
  int nBucksCnt = 0;
  bool bExsitsScatter = false;  // These two tell whether the last reel to land lit one.
  bool bExsitsBucks = false;
  RowsByReel tempHitIndexList;
  std::vector<RoutineHandle> m_ShowH;
};

// The high-roller edition, which plays as the game does.
class Slot1009 final : public Slot9 {};

}  // namespace lumora
