#pragma once

#include <array>
#include <vector>

#include "platform/animation/skeleton.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/displays/gauge.h"

namespace lumora {

// Golden Trotters: farmhouses for free spins, tractors that double and triple a line in them, and
// gold animals that fill four meters. A full meter turns its animal into the pig, and the server
// keeps the meters' levels. The big-win popup opens beside the win display, as the engine's does.
class Slot19 : public SlotMachine {
 public:
  static constexpr int HIGH_SYMBOL_ID = 1024;
  static constexpr int WILD_SYMBOL_ID = 2048;
  static constexpr int WILD2X_SYMBOL_ID = 8192;
  static constexpr int WILD3X_SYMBOL_ID = 16384;
  static constexpr int GOLD_BIT = 65536;
  static constexpr int FIRST_GOLD_ID = 64 + GOLD_BIT;  // Any id from here on is gold.
  static constexpr int kMeterCount = 4;
  static constexpr int kLampCount = 4;

  // Meter k + 1 is the animal's of `kMeterMids[k]`, at index k of the levels in `extras`.
  static constexpr std::array<int, kMeterCount> kMeterMids = {512, 256, 128, 64};
  // The low symbols that stand in for a full meter's animal on the free-spin strips.
  static constexpr std::array<int, 6> kLowSymbols = {1, 2, 4, 8, 16, 32};

  void Bind(Binder& b) override;

  // The start popup comes a moment after the farmhouses.
  Routine OpenFreeGamePopup() override;
  // The extra popup takes a frame more.
  Routine OpenExtraPopup() override;
  // The normal music is back before the result popup opens.
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;

  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  // ---- The gold meters (slot19_meters.cpp)

  // The free-spin display with the meters, in place of the title.
  void showFreeUI();
  void hideFreeUI();
  // Lights the lamps of a level restored from the server; a full one shows its face completed.
  void setFreeSpinPannel(int meter, int level);
  void InitMidGoldCnt();

  // The meter of a gold id, or -1.
  static int MeterOfGold(int id);
  // The meter of a mid id, plain or gold, or -1.
  static int MeterOfMid(int id);
  // The mid ids that are full among levels from the server: four of them, or none are read.
  static std::vector<int> FullMids(const Extras& levels);

  const Meter& meter(int index) const { return m_meters.at(index); }
  const StripRemovals& removals() const { return m_removals; }

 protected:
  void OnSlotMachineEnter() override;
  Routine SpinState() override;
  Routine ResultState() override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void LoadSymbols() override;
  RunPopups GetRunPopups() const override;
  // The start popup is handed the machine, whose meters it brings up as it ends.
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  struct MeterView {
    Ref<Skeleton> face;
    std::array<Ref<Skeleton>, kLampCount> lamps;
  };

  void offScatterSymbol();
  void onHitHigh();
  void RestoreMeters();

  // Each gold symbol lights the next lamp of its meter and turns into its plain animal.
  Routine GoldSymbolsCoroutine();
  Routine startWildAnimation1(Ref<Symbol> symbol, int reelIndex, int row);
  void setGoldSymbolCountingAni(const Ref<Skeleton>& lamp);
  // Every animal of a meter that has just become full turns into the pig.
  bool HasChangePending() const;
  Routine ChangeToPigsCalling();
  Routine ChangeToPigs(int reelIndex, int row);
  Routine ShowFaces();
  ReelStrips replaceGoldenSymbolInReelstrip(int reelIndex, ReelStrips reelStrips);

  // The displays.
  Ref<Node> titleUI;
  Ref<Node> freeUI;
  std::array<MeterView, kMeterCount> m_views;

  LandingCue m_scatters;
  bool bExistsGold = false;
  int nSpinSFX = 0;
  float nAutoCloseTimeForPopup = 30;
  bool bExistsLastFreeSpin = false;
  std::array<Meter, kMeterCount> m_meters{Meter(kLampCount), Meter(kLampCount), Meter(kLampCount),
                                          Meter(kLampCount)};
  // Full meters' animals, off the free-spin strips until the run ends.
  StripRemovals m_removals;
  RoutineHandle m_faces;
};

}  // namespace lumora
