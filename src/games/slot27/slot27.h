#pragma once

#include <map>
#include <string>

#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

// Totem Falls: five reels of four rows. Where a winning pay passes over a totem, the top-most
// column of two, three or four totems on that reel is covered by one tall totem for the rest of the
// result. After each result the answer marks cells that turn into sticky feathers, which stay put
// until the free-spin run is over. Moons land lit on the first three reels, and on the last two
// only after enough of them.
class Slot27 : public StepSkipSlotMachine {
 public:
  // A stop pressed during the win display does not cut it short: this game has no win skip.
  Slot27() { m_bUseWinSkip = false; }

  static constexpr int kTotem = 512;           // The high symbol that forms columns.
  static constexpr int kTallTotemOfTwo = 513;  // Tall covers over a column of two, three and four.
  static constexpr int kTallTotemOfThree = 514;
  static constexpr int kTallTotemOfFour = 515;
  static constexpr int kLastTallCover = 1023;  // Sticky ids above 512 up to here are tall covers.
  static constexpr int kScatter = 2048;        // Also the `extras` value of a sticky cell.
  static constexpr int kStickyFeather = 4096;

  // 1 collect and share, 2 collect only, 3 nothing won.
  ResultButtons GetResultPopupType() const;

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;

  int nScatterCnt() const { return m_scatters.tally().symbols; }
  int previewFreeSpin() const { return m_previewFreeSpin; }

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  Routine ResultState() override;
  // A skipped off-payline pay also clears the hits of the pay before it.
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  void ResetSymbolsForReplay() override {}
  void LoadSymbols() override;

  // Covers the top-most column of totems on each reel where a pay passes over a totem.
  Routine CheckHighSymbols(SpinResult spinResult);
  // Turns the cells that `extras` marks into sticky feathers.
  Routine ChangeStickySymbols(SpinResult spinResult, Ref<ReelController> objReelController);
  void RemoveGorrandStickySymbols();

 private:
  static constexpr int kLastReel = 4;

  // Moons land lit always on the first three reels, on the fourth as the second moon of the spin or
  // later, on the fifth as the third or later.
  LandingCue m_scatters;
  int nSpinSFX = 0;
  std::map<int, Ref<Symbol>> htSticky;  // By server cell: the sticky feather placed there.
  int m_previewFreeSpin = 0;  // The spins awarded when the last start or retrigger popup closed.
};

}  // namespace lumora
