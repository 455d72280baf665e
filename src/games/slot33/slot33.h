#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/scatter_boxes.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class LineRenderer;
class Skeleton;
class Slot33_InstantWinCoinHUD;
class Slot33_PumpkinWheel;

// Pumpkin Hollow Night: a row of pumpkins walks along the top of the reels, one place to the left
// each spin. A pumpkin that the server matches grows into the reel under it as a wild, and the
// multiplier pumpkins among them count the win up reel by reel. Scatters start free spins, which
// have a row of their own.
class Slot33 final : public StepSkipSlotMachine {
 public:
  static constexpr int HALDRIMEX_Q2 = 0x40000;  // Shows as a random low symbol.
  static constexpr std::array<int, 6> kLowSymbols = {2, 4, 8, 16, 32, 64};

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot33FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot33FreespinsResultPopup";
  static constexpr char SLOT_BETGUIDE_POPUP_ID[] = "Slot33BetguidePopup";

  Slot33();
  void Bind(Binder& b) override;

  static int GetRandomSymbol();

  Routine OpenFreeGamePopup() override;
  Routine OpenBetguidePopup();

  // The spin's own amount with its jackpot's coins, and the win box's, as the settings say.
  using StepSkipSlotMachine::WinAmountsOf;
  // The largest multiplier among the pays of the result on show.
  int TotalMultiplierOf(const SpinResult& result) const;

  const Ref<Slot33_PumpkinWheel>& wheel() const { return PumpkinWheel; }
  int scatterBoxCount() const { return m_ScatterBoxList ? m_ScatterBoxList->Count() : 0; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  void OnStateChangeHandler(SlotState state) override;
  Routine EnterState() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;

  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSpinHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  using SlotMachine::HitSymbols;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  float BigWinLoopDelay() const override { return m_totalMulti <= 1 ? symbolAnimationTime : 0; }
  // The replay behind a big win ends with its popup.
  bool KeepsBigWinLoop() const override { return false; }

  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;

 private:
  // The spins of a run, but not the one that starts it.
  bool IsRunningFreeSpins() const;
  void ShowInstantWinCoins2(Coins coins);
  void HideHitScatterBox();

  Ref<Node> FreespinBG;
  std::vector<Ref<Node>> ScatterWaitBG;
  Ref<LineRenderer> m_LineObject;
  Color m_BoxColor;
  Ref<Slot33_PumpkinWheel> PumpkinWheel;
  Ref<Slot33_InstantWinCoinHUD> InstantWinCoinHUD2;

  bool m_bCompleteEntry = false;
  int m_totalMulti = 0;
  std::optional<ScatterBoxes> m_ScatterBoxList;
  LandingCue m_waitingScatters;
};

}  // namespace lumora
