#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Skeleton;

// Thundergourd Manor: a pumpkin head hangs above the reels. Every scatter or higher symbol that
// lands on the three middle reels shoots a lightning ball into the head, which then grows to the
// gauge that the answer sends. Before the win, the server may order one of three random features,
// which the head performs with balls of its own: marked cells turn into one symbol, marked cells
// turn wild, or every middle reel with a scatter turns into a column of double wilds, and the
// win is shown doubled. In free spins a landing scatter turns wild at once.
class Slot54 final : public VeskSlotMachine {
 public:
  static constexpr int kScatter = 2048;
  static constexpr int kFreeSpinWild = 4096;  // What a scatter becomes in free spins.
  static constexpr int kWild = 1024;          // What feature 2 lays.
  static constexpr int kColumnWild = 1025;    // What feature 3 lays, a double wild.
  static constexpr int kCells = 15;
  static constexpr int kFeatureCellsFrom = 2;  // Where the marks of the cells begin in `extras`.
  static constexpr int kLevels = 7;            // Of the pumpkin head.

  enum class Feature { None = 0, ChangeToSymbol = 1, ChangeToWild = 2, WildColumns = 3 };

  // The level of the head that a gauge value gives, 0 for none.
  static int PumpkinLevelOf(int64_t gauge);
  // The sub-index of the look that a symbol takes just before it changes into `target`.
  static int ChangeLookOf(int target);

  void Bind(Binder& b) override;

  int GetResultPopupType() const;

  // For the displays and tests: the counts of this spin.
  int scatterCount() const { return nScatterCnt; }
  int lightningCount() const { return nLightningCnt; }
  int featureType() const { return nFeatureType; }
  int convertTarget() const { return nConvertTargetSymbol; }
  int gauge() const { return Pumpkin_Gauge; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void HandlingReentryFreespins() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  void PlayWinAndStopSFXSequence() override;
  Routine OpenJackpotPopup(Coins coins) override;

  Routine OpenFreeGamePopup() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  void LoadSymbols() override;

 private:
  void resetPumpkinHead();
  bool isPaidScatter() const;
  // Every visible `id` on that reel becomes the free-spin wild.
  void changeSymbolInReel(int reel, int id);
  bool CheckSymbolInReel(int id, int reel) const;
  void SetAccStartCount(int count);
  Skeleton& BallOfReel(int reel) const;
  Skeleton& FeatureBall(int index) const;
  void PutBallOnHead(Skeleton& ball);
  void HideBalls();

  // The hit step, with the instant win shown only where asked.
  using VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult result, bool showInstant);
  Routine CheckBonusFeature();
  Routine OpenRandomFeaturePopup();
  // `gauge` is the value that the spin's answer sent, if any.
  Routine LightningAni(Ref<Skeleton> ball, std::optional<int64_t> gauge);
  Routine AfterLightning(Ref<Skeleton> ball, int count, std::optional<int64_t> gauge);
  Routine LightningAniBonusFeature(Ref<Skeleton> ball, Ref<Symbol> symbol, int reel, int row);
  Routine LightningAniBonusFeature3(Ref<Skeleton> ball, Ref<Symbol> symbol, int reel, int row);
  Routine BonusFeatureChangeSymbol(int reel, int row);
  Routine BonusFeature3ChangeSymbol(int reel, int row, float flyTime, Ref<Symbol> symbol);

  Ref<Node> BG_FREE;
  Ref<Node> BG_NORMAL;
  int Pumpkin_Gauge = 0;
  Ref<Node> objReelControler;
  Ref<Node> objJackpotHUD;
  Ref<Skeleton> lightingBall1;
  Ref<Skeleton> lightingBall2;
  Ref<Skeleton> lightingBall3;
  Ref<Skeleton> PumpkinHead;
  Ref<Skeleton> PumpkinShining;
  int nScatterCnt = 0;
  int nLightningCnt = 0;
  int nConvertTargetSymbol = 0;
  int nFeatureType = 0;
  float nAutoCloseTimeForPopup = 30;
};

}  // namespace lumora
