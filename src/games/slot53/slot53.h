#pragma once

#include <array>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// Stardust Alley: a reel that stops with a wild on it lights every symbol of the reel in three
// steps while its sound rings out, and the wins wait for the chain. Scatters light as they land
// while they can still start free spins.
class Slot53 : public VeskSlotMachine {
 public:
  static constexpr int kScatterId = 2048;
  static constexpr int kWildsAbove = 8091;    // Every id above it is a wild.
  static constexpr int kFreeSpinWild = 1024;  // A wild during free spins only.
  static constexpr int kLastReel = 4;
  static constexpr int kStartCount = 3;  // Scatters that start the anticipation.
  static constexpr int kStartCountInRun = 2;

  void Bind(Binder& b) override;

  bool IsWild(int id) const;
  // Whether the `count`th scatter of the spin lights on `reel`: while it can still complete a
  // trigger.
  static bool LightsScatter(int reel, int count, bool inRunPastStart);
  // 1 share and collect, 2 collect, 3 OK.
  int GetResultPopupType() const;

  int scatterCount() const { return nScatterCnt; }
  bool scatterExists() const { return bScatterExists; }
  bool wildOnReels() const { return bExistsWildOnReels; }
  int nextSpinSound() const { return nSpinSFX; }

  // The chain of a symbol of the spin `spin`. Its looks stop once another spin has begun: by then
  // its reel may have handed the symbol on to another cell.
  Routine startWildAnimation1(Ref<Symbol> symbol, int spin);
  Routine startWildAnimation2(Ref<Symbol> symbol, int spin);
  Routine startWildAnimation3(Ref<Symbol> symbol, int spin);
  Routine startWildSound1(int reelIndex);
  Routine startWildSound2();
  Routine startWildSound3();

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  Routine ResultState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void LoadSymbols() override;
  void OnChangeMode(const std::string& mode) override;

  RunPopups GetRunPopups() const override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void SetAnticipationStart(int count);
  // Shows a look of a wild's chain, unless the symbol has gone on to another spin.
  void ShowChainLook(const Ref<Symbol>& symbol, int spin, SymbolState look) const;

  Ref<Node> ReelAcc;
  bool bExistsWild = false;
  bool bExistsWildOnReels = false;
  int nScatterCnt = 0;
  bool bScatterExists = false;
  bool bByFreegamePopup = false;
  float nAutoCloseTimeForPopup = SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME;
  int nSpinSFX = 0;
  int m_spins = 0;  // Spins begun during this visit.
};

// The start of a run: the label of 8, 15 or 20 spins, and a start button that fades in; the
// button or Space then closes it a moment later.
class Slot53_FreespinsPopup final : public AnnouncementPopup {
 public:
  static constexpr std::array<int, 3> kLabelled{8, 15, 20};
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override;
  // The button, or Space, leaves it as it is for a moment before it goes, its button dead.
  void OnClosing() override { SetButtonsUsable(false); }
  Routine Outro() override;
};

// Spins added: the label of 5, 8, 15 or 20, and it closes itself after 3 s; Space does nothing.
class Slot53_FreespinsRetriggerPopup final : public AnnouncementPopup {
 public:
  static constexpr std::array<int, 4> kLabelled{5, 8, 15, 20};
  static constexpr float kClosesAfter = 3;
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override;
};

// The run's total with the buttons of the game's popup type; Space shares for type 1.
class Slot53_FreespinsResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override;
};

// The label of a count among `labelled`, or -1 for a count that has none.
int LabelOf(int count, std::span<const int> labelled);

}  // namespace lumora
