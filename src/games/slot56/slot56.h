#pragma once

#include <array>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/wheels/prize_segments.h"

namespace lumora {

class CanvasGroup;
class Sprite;
class Skeleton;
class Slot56_InstantWinCoinHUD;
class Text;

// Witchbrew Cauldron: five reels of four rows. The witch turns cells into other symbols before the
// win is shown; three stars start free spins, three cauldrons a wheel that sets both the spins and
// the run's multiplier, and comets during a run add spins, by a popup or by a second wheel.
class Slot56 final : public VeskSlotMachine {
 public:
  static constexpr int kScatter = 2048;
  static constexpr int kBonus = 4096;
  static constexpr int kExtraScatter = 8192;

  void Bind(Binder& b) override;

 protected:
  void OnSlotMachineEnter() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  void StopSpinSFX() override {}
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData, bool bShowInstant);
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  void PlayWinAndStopSFXSequence() override;

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  void LoadSymbols() override;

 private:
  Routine WitchMagicSymbolChangeCoroutine(SpinResult spinData);
  Routine ChangeSymbol(int nExtraSymIdx, int nRow, int nSymID);
  Routine ShowMultipliedWin(SpinResult result);

  Routine showDualBonusFeature(int type);
  Routine showDualSpin();
  Routine showExtraDualSpin();
  // Turns the needle onto `segment` and waits for it; the two won segments then light, and their
  // lightning flies to the counters. `toMultiplier` sends the second bolt to the multiplier.
  Routine TurnAndReveal(int segment, SegmentTurn turn, float seconds, bool toMultiplier);
  Routine aniShowUpDelay(Ref<Skeleton> ani, float durdation, float fadeDuration);
  Routine alphaControl(Ref<Skeleton> sg);
  // Shows the figure at alpha 0 playing `animation`, and fades it in after a while.
  void FadeInFigure(const Ref<Skeleton>& figure, std::string_view animation, float fadeAfter,
                    float fadeSeconds);

  void DarkWallVisible(bool show);
  void TurnOffScatterSymbols();
  void offWheelOjbs();
  void resetSkelAni(const Ref<Skeleton>& /*sg*/) {}
  void ShowMultiplierBadge(int multiplier);
  void ShowSpinsLeft(int spins);
  void SetSymbolsState(int id, SymbolState state);
  int Feature() const;

  Ref<Slot56_InstantWinCoinHUD> InstantWin;
  Ref<Text> txtFreeSpinCnt;
  Ref<Node> objFreeMul;
  Ref<Node> objFreeCnt;
  Ref<Sprite> darkWall;
  Ref<Skeleton> aniWitchMagic;
  Ref<Skeleton> anmDoor;
  Ref<Skeleton> anmWheel;
  Ref<Skeleton> anmWheel_EXTRA_2Scatter;
  Ref<Skeleton> anmWheel_EXTRA_3Scatter;
  Ref<Skeleton> m_startWheel;  // `anmWheel` as the template gives it; an extra wheel replaces it.
  Ref<Node> objNeedle;
  Ref<Skeleton> fire1;
  Ref<Skeleton> fire2;
  Ref<Skeleton> fire1_0;
  Ref<Skeleton> fire2_0;
  Ref<Node> FailedPannel;
  Ref<Node> lightingBall1;
  Ref<Node> lightingBall2;
  Ref<Skeleton> skaMultiEffect;
  float nAutoCloseTimeForPopup = 30;

  bool bExsitsScatter = false;
  bool bExistsBonus = false;
  int nScatterCnt = 0;
  int nBonusCnt = 0;
  int nExtraScatterCnt = 0;
  int nSpinIdx = 0;
  int nPreFreeSpin = 0;
  int xFreespins = 0;
  bool m_showsInstant = false;  // Of the win display under way.
};

}  // namespace lumora
